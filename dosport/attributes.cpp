/*
 * Reads and sets a file's attributes through a table whose rows pair an option with a getter and a
 * setter. DosFileAttributes chooses by the number of arguments whether to list all rows, get one
 * or set several. The rows with a bit share one pair of functions that work on the machine's
 * attribute word; the two name rows ask the machine for another form of the name and refuse to be
 * set.
 */
#include "dosport/attributes.h"

#include "tcl/channel.h"
#include "tcl/parse.h"
#include "tcl/system_encoding.h"

#include <system_error>

namespace jm {
namespace {

struct File {
    Interp interp;
    const DosMachine& machine;
    Obj name; ///< as the script gave it

    [[nodiscard]] std::string NativeName() const {
        return ToSystemEncoding(TranslateFileName(interp, name));
    }

    // The code's value is passed on as an errno without a look at its category, so the machine has
    // to throw errno values.
    [[nodiscard]] Error Failure(const std::system_error& cause,
                                std::string_view closing = {}) const {
        return Error::FromPosix(interp.Get(), cause.code().value(), Format("{}:", name.Text()),
                                closing);
    }
};

struct Attribute {
    const char* option; // first, for the interpreter's look-up
    // 0 in the rows that give a name, whose functions never look at it.
    unsigned bit;
    Obj (*get)(const File&, const Attribute&);
    void (*set)(const File&, const Attribute&, const Obj& value);
};

unsigned ReadBits(const File& file) {
    try {
        return file.machine.Attributes(file.NativeName());
    } catch (const std::system_error& cause) {
        throw file.Failure(cause);
    }
}

Obj DosGetAttribute(const File& file, const Attribute& row) {
    return (ReadBits(file) & row.bit) != 0;
}

void DosSetAttribute(const File& file, const Attribute& row, const Obj& value) {
    const unsigned before = ReadBits(file);
    int on = 0; // any number is a boolean here, which ParseBoolean would refuse
    // A value that is no boolean throws here, before anything is written.
    file.interp.Check(Tcl_GetBooleanFromObj(file.interp.Get(), value.Get(), &on));
    // The other bits go back as they were read. With 5 before and a row bit of 2, true writes 7
    // and false writes 5 again.
    const unsigned bits = on != 0 ? before | row.bit : before & ~row.bit;
    try {
        file.machine.SetAttributes(file.NativeName(), bits);
    } catch (const std::system_error& cause) {
        throw file.Failure(cause, Format("{}", bits));
    }
}

Obj DosGetNameAttribute(const File& file, NameForm form) {
    const auto answer = file.machine.TrueName(file.NativeName(), form);
    // Without an answer the name from the script stands in. Only the last element is returned, so
    // C:/DIR/A.TXT gives A.TXT.
    const Obj path = answer ? FromSystemEncoding(*answer) : file.name;
    const auto elements = SplitList(Obj(Tcl_FSSplitPath(path.Get(), nullptr)));
    return elements.empty() ? Obj() : elements.back();
}

Obj DosGetLongName(const File& file, const Attribute& /*row*/) {
    return DosGetNameAttribute(file, NameForm::longName);
}

Obj DosGetShortName(const File& file, const Attribute& /*row*/) {
    return DosGetNameAttribute(file, NameForm::shortName);
}

void DosRefuseAttribute(const File& file, const Attribute& row, const Obj& /*value*/) {
    throw Error(R"(cannot set attribute "{}" for file "{}": attribute is readonly)", row.option,
                file.name.Text());
}

// The empty last row ends the interpreter's look-up, which stops at a null option. The table must
// stay static, since the interpreter may cache its address in the option's object.
constexpr Attribute attributeTable[] = {
    {"-archive", attribute::archive, DosGetAttribute, DosSetAttribute},
    {"-hidden", attribute::hidden, DosGetAttribute, DosSetAttribute},
    {"-longname", 0, DosGetLongName, DosRefuseAttribute},
    {"-readonly", attribute::readOnly, DosGetAttribute, DosSetAttribute},
    {"-shortname", 0, DosGetShortName, DosRefuseAttribute},
    {"-system", attribute::system, DosGetAttribute, DosSetAttribute},
    {},
};

const Attribute& FindAttribute(Interp interp, const Obj& option) {
    int index = 0;
    // The flags of 0 allow unique abbreviations: -h finds -hidden, but -s fits both -shortname and
    // -system and throws.
    interp.Check(Tcl_GetIndexFromObjStruct(interp.Get(), option.Get(), std::data(attributeTable),
                                           sizeof(Attribute), "option", 0, &index));
    return attributeTable[index];
}

Obj ListAttributes(const File& file) {
    Obj list;
    for (const Attribute& row : attributeTable) {
        if (row.option) {
            list.Append(row.option);
            list.Append(row.get(file, row));
        }
    }
    return list;
}

} // namespace

Obj DosFileAttributes(Interp interp, const DosMachine& machine, Args args) {
    const File file{interp, machine, args.Value(0)};
    if (args.Count() == 1) {
        return ListAttributes(file);
    }
    if (args.Count() == 2) {
        const Attribute& row = FindAttribute(interp, args.Value(1));
        return row.get(file, row);
    }
    // Pairs take effect one by one. With "-hidden 1 -system", -hidden is already set when the
    // missing value throws.
    for (Args rest = args.Drop(1); !rest.Empty(); rest = rest.Drop(2)) {
        const Attribute& row = FindAttribute(interp, rest.Value(0));
        if (rest.Count() == 1) {
            throw Error(R"(value for "{}" missing)", rest[0]);
        }
        row.set(file, row, rest.Value(1));
    }
    return {};
}

} // namespace jm
