#pragma once
// The faces the toolkit may list: the program draws its texts in Tahoma (Wine's, where the
// system has no other) and DejaVu Sans alone, and a desktop may have thousands of faces the
// toolkit would otherwise list, and keep in memory, at the first text.

// Makes fontconfig's current configuration the user's own (their rendering settings, the
// generic names' faces), with every face but those two left out. Called before the toolkit
// starts. Where neither face is found, the configuration is left as it is.
void ListOnlyTheProgramsFaces();
