// A copy of a file in the same folder, so that it can replace the original by a rename: the
// original is either as it was or wholly replaced, never half-written. The copy is deleted when
// the owner goes without replacing.
#pragma once

#include "editions/Edition.h"

class TemporaryCopy {
public:
    // Throws the reason (Text) when the copy cannot be made.
    explicit TemporaryCopy(const Text& original);
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    const Text& path() const { return m_path; }
    // Moves the copy over the original. Throws the reason (Text).
    void replaceOriginal();

private:
    Text m_original;
    Text m_path;
};
