// The existence test answers as a find-first search with the path as its pattern would, whichever
// way it asks: plain names through their attributes, anything else through the search itself.
#include "platform/FileSystem.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

TEST(FileSystem, ExistenceAnswersAsASearchForThePathWould) {
    ScratchFolder scratch;
    scratch.makeFile(TXT("jre\\bin\\client\\jvm.dll"), "MZ");
    scratch.makeFolder(TXT("jre\\bin\\server"));
    const struct {
        const Char* relative;
        bool found;
    } cases[] = {
        {TXT("jre\\bin\\client\\jvm.dll"), true},
        {TXT("JRE\\Bin\\CLIENT\\JVM.DLL"), true},    // names match in any case
        {TXT("jre/bin/client/jvm.dll"), true},       // either separator
        {TXT("jre\\bin\\server"), true},             // a folder is an entry too
        {TXT("jre\\bin\\server\\"), false},          // a trailing separator finds nothing
        {TXT("jre\\bin\\server/"), false},
        {TXT("jre\\bin\\server\\jvm.dll"), false},
        {TXT("jre\\missing\\client\\jvm.dll"), false},  // a missing folder on the way
        {TXT("jre\\bin\\client\\jv?.dll"), true},     // wildcards are the search's own
        {TXT("jre\\bin\\*\\jvm.dll"), false},         // only in the last name
        {TXT("jre\\bin\\client\\*.dll"), true},
        {TXT("jre\\bin\\client\\*.exe"), false},
        {TXT("jre\\bin\\client\\jvm.dll."), true},    // a trailing dot or blank is dropped
        {TXT("jre\\bin\\client\\jvm.dll "), true},
        {TXT("jre\\bin\\client\\.."), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileExists(scratch.path(c.relative)), c.found) << c.relative;
    }
    EXPECT_FALSE(fileExists(TXT("")));
}
