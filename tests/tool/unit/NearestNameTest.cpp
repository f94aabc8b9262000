#include <gtest/gtest.h>

#include "tools/NearestName.h"

namespace {

const std::vector<const wchar_t*> kKeys = {L"velto.main.class", L"velto.main.argument", L"velto.splash",
                                           L"velto.classpath.jars.dir", L"velto.classpath.jars.dir.recursive",
                                           L"velto.memory.max.available.percent", L"velto.memory.max.total.percent"};

}  // namespace

TEST(NearestName, DistanceCountsInsertDeleteReplaceAndSwapWithoutCase) {
    struct Case {
        const wchar_t *a, *b;
        std::size_t distance;
    } cases[] = {
        {L"", L"", 0},           {L"abc", L"abc", 0},  {L"", L"abc", 3},    {L"abc", L"", 3},
        {L"abc", L"abd", 1},     {L"abc", L"ab", 1},   {L"ab", L"abc", 1},  {L"abc", L"acb", 1},
        {L"ABC", L"abc", 0},     {L"kitten", L"sitting", 3},                {L"ca", L"abc", 3},
        {L"velto.mian.class", L"velto.main.class", 1},                      {L"jdk", L"sdk", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestName::distance(c.a, c.b), c.distance) << std::wstring(c.a).size() << " " << std::wstring(c.b).size();
        EXPECT_EQ(NearestName::distance(c.b, c.a), c.distance);
    }
}

TEST(NearestName, OffersTheNearestKeyWithinThreeEditsOrByDottedParts) {
    struct Case {
        const wchar_t* name;
        const wchar_t* expected;  // "" for no suggestion
    } cases[] = {
        {L"velto.main.clas", L"velto.main.class"},
        {L"velto.mian.class", L"velto.main.class"},
        {L"Velto.Main.Class", L"velto.main.class"},
        {L"velto.main.klass", L"velto.main.class"},
        {L"velto.main.classes", L"velto.main.class"},
        {L"velto.spalsh", L"velto.splash"},
        {L"velto.classpath.jars.dir.recursiv", L"velto.classpath.jars.dir.recursive"},
        // Four edits away, but a dotted part of a key or the other way round.
        {L"velto.splash.file", L"velto.splash"},
        {L"velto.classpath.jars", L"velto.classpath.jars.dir"},
        {L"velto.memory.max", L"velto.memory.max.available.percent"},
        // Nothing near: too far, one dot only, or not a part at a dot.
        {L"velto.jvm", L""},
        {L"velto.", L""},
        {L"velto.memory", L""},
        {L"velto.main.classpath.extra", L""},
        {L"something.else.entirely", L""},
        // A known key itself is not misspelt.
        {L"velto.main.class", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestName::among(c.name, kKeys), std::wstring(c.expected)) << std::wstring(c.name).size();
}
