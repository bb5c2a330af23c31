# Turns text files into C++ string constants at build time:
#   cmake -DOUTPUT=file.cpp -DNAMESPACE=ns -DINPUTS="a.txt;b.txt" -P EmbedTexts.cmake
# Each file becomes `const std::string_view k<Name>` (its name without extension), in a raw
# string literal, so the text is compiled in exactly as written.
set(code "// Made at build time from the texts beside the sources; edit those, not this.\n")
string(APPEND code "#include <string_view>\n\nnamespace ${NAMESPACE} {\n")
foreach(input IN LISTS INPUTS)
  get_filename_component(name "${input}" NAME_WE)
  file(READ "${input}" text)
  string(FIND "${text}" ")text\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${input} holds the end of a raw string: )text\"")
  endif()
  string(APPEND code "\nextern const std::string_view k${name};\n")
  string(APPEND code "const std::string_view k${name} = R\"text(${text})text\";\n")
endforeach()
string(APPEND code "\n}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.new" "${code}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
