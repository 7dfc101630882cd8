// The platform layer on machines that the host cannot play.

#include "dosport/encoding.h"
#include "dosport/platform.h"
#include "tests/rig/interp_fixture.h"

#include <cstdlib>
#include <map>
#include <system_error>

namespace jm {
namespace {

struct Drive {
    Medium medium;
    // The number of the drive, counted from 1, under which a shared device is now in use. With 0 a
    // drive is listed under its own letter, and a removable one without a value is not listed.
    std::optional<int> inUse;
};

/// Whatever is not given fails. All files are archives on a write-protected disk.
struct TestMachine final : DosMachine {
    std::optional<int> codePage;
    std::optional<SystemName> name;
    std::vector<Drive> drives;
    std::map<std::string, std::string> trueNames;

    std::optional<int> CodePage() const override { return codePage; }
    std::optional<SystemName> Name() const override { return name; }
    int CurrentDrive() const override { return 1; }
    int LastDrive() const override { return static_cast<int>(drives.size()); }
    // Drives are counted from 1, and at() throws for a number outside the list.
    Medium MediumOf(int drive) const override { return drives.at(drive - 1).medium; }
    std::optional<int> DriveInUse(int drive) const override { return drives.at(drive - 1).inUse; }
    unsigned Attributes(const std::string& /*file*/) const override { return attribute::archive; }
    void SetAttributes(const std::string& /*file*/, unsigned /*attributes*/) const override {
        throw std::system_error(std::make_error_code(std::errc::permission_denied));
    }
    std::optional<std::string> TrueName(const std::string& file, NameForm /*form*/) const override {
        return trueNames.contains(file) ? std::optional(trueNames.at(file)) : std::nullopt;
    }
};

class Dos : public rig::InterpFixture {
protected:
    Dos() { DosInitPlatform(); }
    ~Dos() override { Tcl_FindExecutable(nullptr); }

    /// The result or the message of a script, in a new interpreter on the machine.
    std::string Run(const char* script) const {
        const Interp child(Tcl_CreateSlave(interp.Get(), "child", 0));
        DosInitInterp(child, machine);
        Tcl_Eval(child.Get(), script);
        // The result belongs to the interpreter, so it is copied before that is deleted. The code
        // returned by Tcl_Eval is not looked at, as the result of a failed script is its message.
        std::string result = Tcl_GetStringResult(child.Get());
        Tcl_DeleteInterp(child.Get());
        return result;
    }

    /// Makes these the only variables of the environment, until the test ends.
    void SetEnvironment(std::string_view variables) const {
        // The elements are unset, not the array itself: without its array, Tcl would no longer
        // pass changes on to the environment.
        interp.Eval(Format("array unset env *; array set env {{}}", variables));
    }

    void TearDown() override {
        // Setting an array only adds or replaces elements, so variables that a test has added must
        // go first.
        SetEnvironment("");
        interp.Eval(Obj::List({"array", "set", "env", environment_}));
    }

    TestMachine machine;

private:
    // Taken while the fixture is built, before a test can change anything.
    const Obj environment_ = interp.Eval("array get env");
};

TEST_F(Dos, TheEncodingIsTheFirstUsableOneOfTheChain) {
    constexpr int unusable = 999;
    // A usable code page wins, and a machine that reports none gets iso8859-1 whatever the locale
    // says. With an unusable one the locale decides: LC_ALL before LC_CTYPE before LANG, where an
    // empty LC_ALL counts as not set. A code set after the dot goes before the language, and
    // whatever is not understood ends in cp437.
    const std::tuple<std::optional<int>, const char*, std::string_view> cases[] = {
        {850, "LANG ru_RU", "cp850"},
        {std::nullopt, "LANG ru_RU", "iso8859-1"},
        {unusable, "LANG ru_RU", "iso8859-5"},
        {unusable, "LANG ru_RU LC_CTYPE ko LC_ALL zh", "cp936"},
        {unusable, "LANG ru_RU LC_CTYPE ko LC_ALL {}", "euc-kr"},
        {unusable, "LANG ru_RU LC_ALL C", "cp437"},
        {unusable, "LANG ja_JP.SJIS", "shiftjis"},
        {unusable, "LANG de_DE.ISO8859-1", "iso8859-1"},
        {unusable, "LANG de_DE.nosuch", "cp437"},
        {unusable, "LANG de_DE.", "cp437"},
        {unusable, "LANG RU_ru", "cp437"},
        {unusable, "LANG ru_R", "cp437"},
        {unusable, "", "cp437"},
    };
    for (const auto& [codePage, environment, expected] : cases) {
        // None of the cases expects ascii, so an encoding that was left unset cannot pass.
        Tcl_SetSystemEncoding(nullptr, "ascii");
        machine.codePage = codePage;
        SetEnvironment(environment);
        TclpSetInitialEncodings(machine);
        EXPECT_EQ(Tcl_GetEncodingName(nullptr), expected) << environment;
    }
}

TEST_F(Dos, CodeSetsAreRespelled) {
    // The prefix IBM becomes cp only with a number after it. The last name is that of plain ASCII,
    // which iso8859-1 contains.
    const std::pair<const char*, const char*> cases[] = {
        {"ISO-8859-2", "iso8859-2"},
        {"IBM850", "cp850"},
        {"ibm", "ibm"},
        {"ANSI_X3.4-1968", "iso8859-1"},
    };
    for (const auto& [codeSet, expected] : cases) {
        EXPECT_EQ(EncodingOfCodeSet(codeSet), expected);
    }
}

TEST_F(Dos, EachDeviceIsListedOnce) {
    using enum Medium;
    // Two letters may stand for one floppy drive, and then only the letter in use is listed. In
    // the first case b: gives way to a:, d: has no device, and e: is listed though its medium is
    // unknown.
    const std::pair<std::vector<Drive>, const char*> cases[] = {
        {{{removable, 1}, {removable, 1}, {fixed}, {noDevice}, {unknown}}, "a:/ c:/ e:/"},
        {{{removable, 2}, {removable, 2}, {fixed}}, "b:/ c:/"},
        {{{removable, 0}, {removable, 0}}, "a:/ b:/"},
        {{{removable, std::nullopt}, {noDevice}}, ""},
    };
    for (const auto& [drives, expected] : cases) {
        machine.drives = drives;
        EXPECT_EQ(Run("file volumes"), expected);
    }
}

TEST_F(Dos, TheVariablesDescribeTheSystemAndTheUser) {
    Tcl_SetSystemEncoding(nullptr, "cp437");
    // The minor version is added only if it is a number and the major one has no dot yet: 7 and 01
    // make 7.01, but 7.1 and 10 stay 7.1. USER goes before LOGNAME even when it is empty. The byte
    // 0x99 is Ö in cp437.
    const std::tuple<std::optional<SystemName>, const char*, const char*> cases[] = {
        {{{"D\x99S", "7", "01", "pc"}}, "USER ada LOGNAME bob", "DÖS 7.01 pc ada"},
        {{{"DOS", "7.1", "10", "pc"}}, "LOGNAME bob", "DOS 7.1 pc bob"},
        {{{"DOS", "7", "beta", "pc"}}, "USER {} LOGNAME bob", "DOS 7 pc {}"},
        {std::nullopt, "", "{} {} {} {}"},
    };
    for (const auto& [name, environment, expected] : cases) {
        machine.name = name;
        SetEnvironment(environment);
        EXPECT_EQ(Run("lmap name {os osVersion machine user} {set tcl_platform($name)}"), expected);
    }
}

TEST_F(Dos, AttributesPassThroughTheMachine) {
    Tcl_SetSystemEncoding(nullptr, "cp437");
    // This is été and its true name in cp437, since names reach the machine in the system encoding
    // and are decoded on the way back.
    machine.trueNames = {{"\x82t\x82", "A:\\DIR\\\x90T\x90"}};
    // The second file has no true name, so the end of the given name serves instead. The 34 in the
    // third result is the archive bit, 32, with the hidden bit, 2, added to it.
    const std::pair<const char*, const char*> cases[] = {
        {"file attributes été -shortname", "ÉTÉ"},
        {"file attributes {a:\\dir\\other} -longname", "other"},
        {"file attributes f -hidden 1", "f:permission denied34"},
        {"catch {file attributes f -archive 0}; lrange $errorCode 0 1", "POSIX EACCES"},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_EQ(Run(script), expected);
    }
}

} // namespace
} // namespace jm
