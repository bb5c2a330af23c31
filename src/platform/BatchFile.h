#pragma once

#include <string>
#include <vector>

namespace platform {

// Batch files for the command interpreter: cmd.exe, or COMMAND.COM on the Windows 95 family.
// Both read a batch file in the console's code page, which is the OEM one, not the ANSI one; both
// expand "%" everywhere in a line, inside double quotes too, and turn "%%" into one "%".

// The text of path as one argument of a batch line, naming exactly that path: in double quotes,
// inside which cmd.exe takes blanks, "&" and "^" literally (COMMAND.COM never treats the latter
// two specially), with every "%" doubled. A path that the OEM code page cannot hold unchanged is
// named by its short (8.3) form, or, where the path does not exist yet, by the short form of its
// longest existing leading part followed by the rest. Raises EAPIRoutines naming the path when
// neither form survives the code page: a near match would name another file.
std::string BatchArgument(const std::string& path);

// The command line that starts the batch file at path (RunOnce runs such a line): the path in
// double quotes, so that Windows takes all of it as the program whatever blanks or "&" it holds.
// Windows hands a batch file to cmd.exe, which expands "%NAME%" on its command line inside quotes
// too and has no escape for it there: raises EAPIRoutines naming the path when it holds two "%".
std::string BatchCommand(const std::string& path);

// The contents of a batch file made of lines (UTF-8), each ended by CR LF, in the OEM code page.
// Raises EAPIRoutines naming the line when the code page lacks one of its characters.
std::string BatchFileBytes(const std::vector<std::string>& lines);

}  // namespace platform
