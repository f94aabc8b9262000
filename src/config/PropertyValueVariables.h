// References of the form ${name} inside configuration entries.
#pragma once

#include "editions/Edition.h"

class Properties;

class PropertyValueVariables {
public:
    explicit PropertyValueVariables(const Properties& properties) : m_properties(properties) {}
    virtual ~PropertyValueVariables() = default;

    // Replaces every reference in `text` by its value, left to right, in place; inserted values
    // are not scanned again. Returns `text`.
    Text& resolve(Text& text) const;
    // The value of one variable; empty for an unknown name.
    Text getValue(const Text& name) const;
    // True when `text` holds "${" with a "}" somewhere after it.
    static bool hasVariables(const Text& text);
    // True when one of the references of `text` names FOUND_JAVA_HOME.
    static bool hasLateVariables(const Text& text);

private:
    const Properties& m_properties;  // not owned
};
