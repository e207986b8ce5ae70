/*
 * Scans the program's resource table for an exact name; the first match wins.
 */
#include "Resources.h"

std::optional<std::span<const std::uint8_t>> ProgramResource(std::string_view Name)
{
    for (const TResourceEntry& entry : ProgramResources())
        if (entry.Name == Name)
            return entry.Data;
    return std::nullopt;
}
