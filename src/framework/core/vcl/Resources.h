#pragma once
// The files compiled into the program: its layouts and pictures, by file name.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct TResourceEntry {
    std::string_view Name;
    std::span<const std::uint8_t> Data;
};

// Every resource of the program. The program defines it (a generated table).
std::span<const TResourceEntry> ProgramResources();

// The resource of that name, if the program has one.
std::optional<std::span<const std::uint8_t>> ProgramResource(std::string_view Name);
