// --save: the settings the game was started with become the remembered ones. res.cfg, when the
// command line named something it holds, is rewritten whole in its own five-line format; the
// player's own settings go to their file. Both are written as a new file renamed over the old,
// never through a link and never into something that is not a file.
#pragma once

struct CommandLine;

// After a start that worked. A file that cannot be written is one line on standard error.
void saveCommandLineSettings(const CommandLine& line);
