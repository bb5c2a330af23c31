#pragma once

#include <string>

namespace engine {

// The name of the RCDATA resource that carries the shipped setup project.
inline constexpr const wchar_t* kProjectResourceName = L"SETUPPROJECT";

// The bytes of an RCDATA resource of the running program: the project text compiled into it.
// Raises EReadError when the program carries no such resource.
std::string LoadProjectResource(const wchar_t* name = kProjectResourceName);

}  // namespace engine
