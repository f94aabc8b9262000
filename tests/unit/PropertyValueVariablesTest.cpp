#include "config/PropertyValueVariables.h"

#include "platform/Environment.h"
#include "jvm/JVMInfo.h"
#include "settings/Properties.h"

#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

// The C run time's own copy of the environment is the one the launcher reads.
[[maybe_unused]] void putEnvironment(const wchar_t* assignment) { _wputenv(assignment); }
[[maybe_unused]] void putEnvironment(const char* assignment) { _putenv(assignment); }

// The launcher C:\Tools\bin\app.exe started from D:\work, with a JVM chosen from the registry.
class Variables : public testing::Test {
protected:
    void SetUp() override {
        m_settings.setFullPathAndNameOfExe(TXT("C:\\Tools\\bin\\app.exe"));
        m_settings.setCallerDir(TXT("D:\\work"));
        m_chosen.setJavaBundle(TXT("sdk"));
        m_chosen.setJavaHomePath(TXT("C:\\Java\\jdk1.6.0_31"));
        m_settings.setChosenJvm(&m_chosen);
        putEnvironment(TXT("LAUNCHER_TEST_VALUE=Some Value"));
        putEnvironment(TXT("LAUNCHER_TEST_REFERENCE=${SELF_HOME}"));
        putEnvironment(TXT("LAUNCHER_TEST_HALF=${SELF_HOME"));
        putEnvironment(TXT("LAUNCHER_TEST_UNSET="));
    }
    void TearDown() override {
        putEnvironment(TXT("LAUNCHER_TEST_VALUE="));
        putEnvironment(TXT("LAUNCHER_TEST_REFERENCE="));
        putEnvironment(TXT("LAUNCHER_TEST_HALF="));
    }
    Text resolved(Text text) const {
        PropertyValueVariables variables(m_settings);
        return variables.resolve(text);
    }
    Properties m_settings;
    JVMInfo m_chosen;
};

}  // namespace

TEST_F(Variables, ResolveReplacesEveryReferenceLeftToRight) {
    const struct {
        const Char* text;
        const Char* resolved;
    } cases[] = {
        {TXT("${SELF_HOME}"), TXT("C:\\Tools")},
        {TXT("${FOUND_EXE_FOLDER}"), TXT("C:\\Tools\\bin")},
        {TXT("${CALLER_DIR}"), TXT("D:\\work")},
        {TXT("${FOUND_JAVA_HOME}\\bin"), TXT("C:\\Java\\jdk1.6.0_31\\bin")},
        {TXT("${SELF_HOME}\\lib"), TXT("C:\\Tools\\lib")},
        // The whole entry is resolved, the name before "=" as well.
        {TXT("velto.library.path.dir=${SELF_HOME}\\lib"), TXT("velto.library.path.dir=C:\\Tools\\lib")},
        {TXT("${env.LAUNCHER_TEST_VALUE}.key=${CALLER_DIR}"), TXT("Some Value.key=D:\\work")},
        // Blanks, tabs and line feeds around the name do not count.
        {TXT("${ SELF_HOME }"), TXT("C:\\Tools")},
        {TXT("${\tSELF_HOME\n}"), TXT("C:\\Tools")},
        {TXT("${ env.LAUNCHER_TEST_VALUE }"), TXT("Some Value")},
        // The empty name, unknown names and names in the wrong case give the empty text.
        {TXT("a${}b"), TXT("ab")},
        {TXT("a${   }b"), TXT("ab")},
        {TXT("[${self_home}]"), TXT("[]")},
        {TXT("[${ENV.PATH}]"), TXT("[]")},
        {TXT("[${Found_Java_Home}]"), TXT("[]")},
        {TXT("[${NOT_A_VARIABLE}]"), TXT("[]")},
        {TXT("[${SELF HOME}]"), TXT("[]")},
        {TXT("[${ xenv.PATH}]"), TXT("[]")},
        // Environment variables: set, matched whatever the case, unset, the empty name.
        {TXT("${env.LAUNCHER_TEST_VALUE}"), TXT("Some Value")},
        {TXT("${env.launcher_test_value}"), TXT("Some Value")},
        {TXT("${env.Launcher_Test_Value}"), TXT("Some Value")},
        {TXT("[${env.LAUNCHER_TEST_UNSET}]"), TXT("[]")},
        {TXT("[${env.}]"), TXT("[]")},
        // A value that holds a reference is inserted literally and not scanned again.
        {TXT("${env.LAUNCHER_TEST_REFERENCE}"), TXT("${SELF_HOME}")},
        {TXT("${env.LAUNCHER_TEST_REFERENCE}${CALLER_DIR}"), TXT("${SELF_HOME}D:\\work")},
        {TXT("${env.LAUNCHER_TEST_HALF}}"), TXT("${SELF_HOME}")},
        // Two references; back to back.
        {TXT("${SELF_HOME};${CALLER_DIR}"), TXT("C:\\Tools;D:\\work")},
        {TXT("x${SELF_HOME}${CALLER_DIR}y"), TXT("xC:\\ToolsD:\\worky")},
        // No nesting: the first closing brace ends the reference.
        {TXT("${a${b}}"), TXT("}")},
        {TXT("${SELF_HOME}}"), TXT("C:\\Tools}")},
        // Not references.
        {TXT("demo.Outer$Inner"), TXT("demo.Outer$Inner")},
        {TXT("-Dx={a}"), TXT("-Dx={a}")},
        {TXT("$ {SELF_HOME}"), TXT("$ {SELF_HOME}")},
        {TXT("$${SELF_HOME}"), TXT("$C:\\Tools")},
        {TXT("}${SELF_HOME}"), TXT("}C:\\Tools")},
        {TXT(""), TXT("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(resolved(c.text), c.resolved);
    }
}

TEST_F(Variables, ResolveWorksInPlace) {
    PropertyValueVariables variables(m_settings);
    Text text = TXT("${SELF_HOME}\\lib");
    Text& result = variables.resolve(text);
    EXPECT_EQ(&result, &text);
    EXPECT_EQ(text, TXT("C:\\Tools\\lib"));
}

TEST_F(Variables, EnvironmentPathIsTheProcessPath) {
    const Text path = environmentVariable(TXT("PATH"));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(resolved(TXT("${env.PATH}")), path);
    EXPECT_EQ(resolved(TXT("${env.path}")), path);
}

TEST_F(Variables, MissingClosingBraceStopsTheLaunch) {
    for (const Char* text : {TXT("${SELF_HOME"), TXT("a${"), TXT("${SELF_HOME}${CALLER_DIR"),
                             TXT("${env.LAUNCHER_TEST_HALF}${")}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fatalTextOf([&] { resolved(text); }), TXT("Error in Java launcher. Error resolving property variables."));
    }
}

TEST_F(Variables, FoundJavaHomeWithoutAHome) {
    // A JVM given by its jvm.dll path carries no Java home.
    JVMInfo fromJvmPath;
    fromJvmPath.setJvmPath(TXT("C:\\Java\\bin\\client\\jvm.dll"));
    m_settings.setChosenJvm(&fromJvmPath);
    EXPECT_EQ(resolved(TXT("[${FOUND_JAVA_HOME}]")), TXT("[]"));
    m_settings.setChosenJvm(nullptr);
    EXPECT_EQ(resolved(TXT("[${FOUND_JAVA_HOME}]")), TXT("[]"));
}

TEST_F(Variables, ValuesAreReadAtEachResolution) {
    PropertyValueVariables variables(m_settings);
    EXPECT_EQ(variables.getValue(TXT("env.LAUNCHER_TEST_VALUE")), TXT("Some Value"));
    putEnvironment(TXT("LAUNCHER_TEST_VALUE=Other"));
    m_settings.setCallerDir(TXT("E:\\elsewhere"));
    EXPECT_EQ(variables.getValue(TXT("env.LAUNCHER_TEST_VALUE")), TXT("Other"));
    EXPECT_EQ(variables.getValue(TXT("CALLER_DIR")), TXT("E:\\elsewhere"));
    // getValue takes the name as it is: untrimmed blanks make another name.
    EXPECT_EQ(variables.getValue(TXT(" SELF_HOME")), TXT(""));
}

TEST(VariableTests, HasVariablesAndHasLateVariables) {
    const struct {
        const Char* text;
        bool variables;
        bool late;
    } cases[] = {
        {TXT("${SELF_HOME}"), true, false},
        {TXT("${}"), true, false},
        {TXT("x${SELF_HOME"), false, false},
        {TXT("}${"), false, false},
        {TXT("$x}"), false, false},
        {TXT("{x}"), false, false},
        {TXT("demo.Outer$Inner"), false, false},
        {TXT("a}${b}"), true, false},
        {TXT("${FOUND_JAVA_HOME}"), true, true},
        {TXT("${ FOUND_JAVA_HOME\t}\\bin"), true, true},
        {TXT("${Found_Java_Home}"), true, false},
        {TXT("${FOUND_JAVA_HOME_X}"), true, false},
        {TXT("${SELF_HOME};${FOUND_JAVA_HOME}"), true, true},
        {TXT("${FOUND_JAVA_HOME"), false, false},
        // The first reference runs to the first closing brace and names "a${FOUND_JAVA_HOME".
        {TXT("${a${FOUND_JAVA_HOME}"), true, false},
        {TXT("${a}}${FOUND_JAVA_HOME}"), true, true},
        // An opener without a closer ends the walk.
        {TXT("${SELF_HOME}${x"), true, false},
        {TXT("${x${FOUND_JAVA_HOME"), false, false},
        {TXT(""), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PropertyValueVariables::hasVariables(c.text), c.variables);
        EXPECT_EQ(PropertyValueVariables::hasLateVariables(c.text), c.late);
    }
}

TEST_F(Variables, AllocationFailureGivesTheGuardMessages) {
    const Text valueMessage = TXT("Error in Java launcher. Error getting value from property variable.");
    const Text resolveMessage = TXT("Error in Java launcher. Error resolving property variables.");
    const Text lateMessage = TXT("Error in Java launcher. Error while determining if property contains late variables.");
    // Long enough that the names, values and results do not fit in a string's own buffer.
    m_settings.setFullPathAndNameOfExe(TXT("C:\\Program Files\\Some Tools\\bin\\app.exe"));
    auto text = [] { return Text(TXT("${                SELF_HOME                }\\lib")); };
    const Properties& settings = m_settings;
    const Text envName = TXT("env.LAUNCHER_TEST_VALUE");
    const Text lateText = TXT("-Dx= ${      FOUND_JAVA_HOME      }");

    EXPECT_EQ(reportsUnderAllocationFailure(text, [&](Text& t) { PropertyValueVariables(settings).resolve(t); }),
              (std::set<Text>{valueMessage, resolveMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(
                  text, [&](Text&) { PropertyValueVariables(settings).getValue(envName); }),
              (std::set<Text>{valueMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(
                  text, [&](Text&) { PropertyValueVariables::hasLateVariables(lateText); }),
              (std::set<Text>{lateMessage, kEscaped}));
}
