#pragma once

// Makes the data compiled into the program (art libraries, level documents) reachable through rt::EmbeddedData.
// Safe to call more than once.
void installGameData();
