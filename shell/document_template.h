// The seven fields of the document string, the same in both languages. The program does not register
// the file type with the desktop.
#pragma once

inline constexpr char kTemplateWindowTitle[] = "Tendril";
inline constexpr char kTemplateDocName[] = "";
inline constexpr char kTemplateFileNewName[] = "Tendril";
inline constexpr char kTemplateFilterName[] = "Tendril File (*.tdl)";
inline constexpr char kTemplateExtension[] = ".tdl";
inline constexpr char kTemplateFileTypeId[] = "Tendril.Document";
inline constexpr char kTemplateFileTypeName[] = "Tendril Document";
