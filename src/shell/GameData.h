#pragma once

// Makes the data compiled into the program (art libraries, level documents) reachable through
// rt::EmbeddedData, and registers the C++ classes that art symbols name as their base.
// Safe to call more than once.
void installGameData();
