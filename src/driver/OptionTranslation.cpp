#include "driver/OptionTranslation.h"

#include "editions/TextFormat.h"
#include "platform/FileSystem.h"
#include "settings/Properties.h"

#include <utility>

namespace {

// Read by the JVM while it is created: setting them later changes nothing it has done.
bool readAtStartup(const Text& name) {
    for (const Char* family : {TXT("java."), TXT("jdk."), TXT("sun."), TXT("file.")}) {
        if (name.compare(0, Text(family).size(), family) == 0) return true;
    }
    return false;
}

// Each ";"-separated element of `value` as the code page carries it; false, with the element in
// `failed`, when one cannot be carried.
bool carryElements(const Text& value, unsigned codePage, Text& carried, Text& failed) {
    carried.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = value.find(TXT(';'), start);
        const Text element = value.substr(start, end == Text::npos ? Text::npos : end - start);
        Text form;
        AnsiText bytes;
        if (!carryPath(element, codePage, form, bytes)) {
            failed = element;
            return false;
        }
        carried += form;
        if (end == Text::npos) return true;
        carried += TXT(';');
        start = end + 1;
    }
}

[[noreturn]] void cannotCarry(const Text& shown, const Text& text, unsigned codePage) {
    Text characters;
    for (const Char c : charactersNotCarried(text, codePage)) {
        // A blank between characters, none inside a surrogate pair.
        const unsigned unit = static_cast<unsigned>(c);
        if (!characters.empty() && !(unit >= 0xDC00 && unit < 0xE000)) characters += TXT(' ');
        characters += c;
    }
    throw Text(joined({TXT("The ANSI code page "), decimalText(codePage), TXT(" cannot carry the characters "), characters, TXT(" of the JVM option "), shown, TXT(". Use folder names and texts that this code page can carry, or switch Windows to the UTF-8 code "
                   "page (\"Use Unicode UTF-8 for worldwide language support\").")}));
}

// Moves `bytes` into the option list.
void handOver(OptionTranslation& out, const Text& option, const Text& replaced, AnsiText& bytes) {
    out.options.push_back(std::move(bytes));
    out.notes.push_back(joined({TXT("The JVM option "), option, TXT(" is handed over as "), replaced}));
}

void translateOne(OptionTranslation& out, const Text& option, unsigned codePage) {
    CodePageText converted = toCodePage(option, codePage);
    if (converted.carried) {
        out.options.push_back(std::move(converted.bytes));
        return;
    }
    const std::size_t equals = option.find(TXT('='));
    const bool classPath = Properties::isClassPathProperty(option);
    if (classPath || Properties::isLibraryPathProperty(option)) {
        // The prefix rule takes "-Djava.library.path;C:\dir" too, without an equals sign.
        const std::size_t head = equals != Text::npos ? equals + 1 : (classPath ? 17 : 19);
        Text elements, failed;
        if (!carryElements(option.substr(head), codePage, elements, failed)) {
            cannotCarry(joined({option.substr(0, equals), TXT(" (the path "), failed, TXT(")")}), failed, codePage);
        }
        const Text replaced = option.substr(0, head) + elements;
        converted = toCodePage(replaced, codePage);
        if (!converted.carried) cannotCarry(option, option.substr(0, head), codePage);
        handOver(out, option, replaced, converted.bytes);
        return;
    }
    if (option.compare(0, 2, TXT("-D")) != 0) cannotCarry(option, option, codePage);

    const Text name = option.substr(2, equals == Text::npos ? Text::npos : equals - 2);
    const Text value = equals == Text::npos ? Text() : option.substr(equals + 1);
    Text elements, failed;
    if (equals != Text::npos && carryElements(value, codePage, elements, failed)) {
        const Text replaced = option.substr(0, equals + 1) + elements;
        converted = toCodePage(replaced, codePage);
        if (converted.carried) {
            handOver(out, option, replaced, converted.bytes);
            return;
        }
    }
    if (readAtStartup(name)) cannotCarry(option, option, codePage);
    out.lateProperties.push_back(LateProperty{name, value});
    out.notes.push_back(joined({TXT("The system property "), name, TXT(" is set once the JVM exists, to "), value}));
}

}  // namespace

OptionTranslation translateOptions(const std::vector<Text>& options, unsigned codePage) {
    OptionTranslation out;
    for (const Text& option : options) translateOne(out, option, codePage);
    return out;
}

bool carryPath(const Text& path, unsigned codePage, Text& carried, AnsiText& bytes) {
    CodePageText converted = toCodePage(path, codePage);
    if (converted.carried) {
        carried = path;
        bytes = converted.bytes;
        return true;
    }
    Text shortForm;
    if (!shortPathName(path, shortForm)) return false;
    converted = toCodePage(shortForm, codePage);
    if (!converted.carried) return false;
    carried = shortForm;
    bytes = converted.bytes;
    return true;
}
