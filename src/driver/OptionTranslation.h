// How the JVM's options cross into the ANSI code page, in which the JVM reads them, without a
// character changing on the way. An option the code page carries goes as it is. Otherwise:
// - a class-path or library-path element, and an element of any other -D value, that the code
//   page cannot carry is replaced by its short (8.3) form when the element names an existing
//   file or folder and the code page carries that form (the value is "path-valued");
// - otherwise a -D property is left out of the options and set through System.setProperty, in
//   UTF-16, once the JVM exists; not so a property the JVM reads while it starts (the java.*,
//   jdk.*, sun.* and file.* families), which cannot be set late;
// - anything else is a message naming the option and the characters the code page lacks.
#pragma once

#include "editions/AnsiText.h"

#include <vector>

// A system property for System.setProperty.
struct LateProperty {
    Text name;
    Text value;
};

struct OptionTranslation {
    std::vector<AnsiText> options;             // the JVM's creation options, in order
    std::vector<LateProperty> lateProperties;  // in the order of their options
    std::vector<Text> notes;                   // what was replaced or set late, for the debug log
};

// Translates `options` for a JVM reading `codePage`. Throws the message for an option that
// cannot be carried.
OptionTranslation translateOptions(const std::vector<Text>& options, unsigned codePage);

// `path` as `codePage` carries it: `carried` is the path itself or its short form, `bytes` that
// text in the code page. False when neither is carried (a path that does not exist has no short
// form).
bool carryPath(const Text& path, unsigned codePage, Text& carried, AnsiText& bytes);
