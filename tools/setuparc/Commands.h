#pragma once

#include <string>
#include <vector>

namespace setuparc {

// One function per command; each gets the arguments after the command's name, writes its output
// to standard output and raises on failure.
void ListCommand(const std::vector<std::string>& arguments);
void AddCommand(const std::vector<std::string>& arguments);
void ExtractCommand(const std::vector<std::string>& arguments);
void SplitCommand(const std::vector<std::string>& arguments);
void VerifyCommand(const std::vector<std::string>& arguments);
void FileListCommand(const std::vector<std::string>& arguments);

}  // namespace setuparc
