/*
 * Runs small skin fragments through the parser and compares the elements that reach handlers, the
 * messages and the parse result. A table holds one row per behaviour of the elements the parser
 * deals with itself, and a single test walks it. For a row the test writes the files to a new
 * folder, wraps the fragment in SKIN, prepares a recording parser and parses. The root is then
 * taken off the stream and the folder's path in the messages becomes {dir}, so expectations do not
 * depend on where the files lie.
 */
#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Orvex::SkinEngine::Testing;

namespace {

// Rows are filled by position, so a new field belongs at the end and needs a default, or the
// existing rows no longer fit.
struct CReservedCase
{
    const char* what;
    std::string fragment; // inside <SKIN>...</SKIN>, on line 1
    // Names are separated by spaces. An element that is neither listed, reserved nor defined is
    // skipped with an info message, but its children still run: with K alone listed, a K inside a
    // U gives just the K.
    const char* accepted; // element names with a recording handler
    // A start is written as name and attributes, an end as a slash and the name, with two spaces
    // per level. Attributes come sorted by name: w, c, d, e in a fragment become c, d, e, w here.
    // Skipped and reserved elements add no level, so a K inside a REPEAT is not indented.
    std::string stream;   // expected element stream inside SKIN
    // Compared as a whole and in order, so an extra warning fails a row just as a missing one
    // does.
    std::string log;      // expected messages; {dir} is the folder of the skin
    // Checked apart from the log, since an error message does not imply a failed parse: a
    // definition without base_type logs an error and still gives true, while defining the handled
    // K gives false.
    bool result;
    std::vector<std::pair<std::string, std::string>> files = {};
};

// The attribute shows in the stream that the element came from the included file. The number of K
// elements tells the includes apart: four spellings of one path under INCLUDE_ONCE give one K, two
// under INCLUDE give two.
const std::string kInclude = "<K from=\"inc\"/>";

// Rows do not depend on each other, since each gets its own parser and folder. In the chain of
// definitions, A first takes base_type B and x from its own definition; the one of B then adds y
// but replaces neither x nor base_type. The handler of K is thus called with base_type B. In the
// include cycle ROW still appears once, because loop.xml is refused when it is named again while
// being read.
std::vector<CReservedCase> ReservedCases()
{
    // A name is replaced when it stands between two dollar signs and is set. With w as 10, "cost:
    // 5$ and $w$" keeps its lone dollar and ends in 10, "$w$$w$" becomes 1010 and "$nothere$"
    // stays as written. Formulas are replaced before they are evaluated: with n as 3, the count
    // "$n$*2-5" is 1, so Q appears once. A count of 2.9 and a start of -2.5 are cut to 2 and -2,
    // which gives the indices -2 and -1.
    return {
        // Variables
        {"variables are replaced in every attribute value",
         "<VARIABLE id=\"w\" value=\"10\"/><K w=\"$w$\" c=\"cost: 5$ and $w$\" d=\"$w$$w$\" e=\"$nothere$\"/>", "K",
         "K c=\"cost: 5$ and 10\" d=\"1010\" e=\"$nothere$\" w=\"10\"\n/K\n", "", true},
        {"a variable set again without override warns and takes the new value",
         "<VARIABLE id=\"v\" value=\"1\"/><VARIABLE id=\"v\" value=\"2\"/><K v=\"$v$\"/>", "K", "K v=\"2\"\n/K\n",
         "warning: v variable already in use. New definition will overwrite previous one.\n", true},
        {"override true replaces a variable silently",
         "<VARIABLE id=\"v\" value=\"1\"/><VARIABLE id=\"v\" value=\"2\" override=\"true\"/><K v=\"$v$\"/>", "K",
         "K v=\"2\"\n/K\n", "", true},
        {"a VARIABLE without id fails", "<VARIABLE value=\"1\"/><K/>", "K", "K\n/K\n",
         "error: mandatory id for VARIABLE attribute empty or missing\n", false},
        {"an invalid formula leaves the variable unset", "<VARIABLE id=\"n\" formula=\"xyz\"/><K n=\"$n$\"/>", "K",
         "K n=\"$n$\"\n/K\n", "error: n:'xyz' is an invalid formula.\n", false},
        {"a formula's value is an integer when it is one, else six significant digits",
         "<VARIABLE id=\"a\" formula=\"2*3\"/><VARIABLE id=\"b\" formula=\"1/3\"/>"
         "<VARIABLE id=\"c\" formula=\"2.5*2\"/><VARIABLE id=\"d\" formula=\"-4/2\"/>"
         "<VARIABLE id=\"e\" formula=\"10000000000\"/><VARIABLE id=\"f\" formula=\"0.00001\"/>"
         "<VARIABLE id=\"g\" formula=\"$a$*2\"/>"
         "<K a=\"$a$\" b=\"$b$\" c=\"$c$\" d=\"$d$\" e=\"$e$\" f=\"$f$\" g=\"$g$\"/>",
         "K", "K a=\"6\" b=\"0.333333\" c=\"5\" d=\"-2\" e=\"1e+10\" f=\"1e-05\" g=\"12\"\n/K\n", "", true},
        {"a formula that is no number gives the smallest integer", "<VARIABLE id=\"n\" formula=\"0/0\"/><K n=\"$n$\"/>",
         "K", "K n=\"-2147483648\"\n/K\n", "", true},
        {"a local variable ends with its enclosing element",
         "<ROW><LOCAL_VARIABLE id=\"l\" value=\"in\"/><K l=\"$l$\"/></ROW><K l=\"$l$\"/>", "ROW K",
         "ROW\n  K l=\"in\"\n  /K\n/ROW\nK l=\"$l$\"\n/K\n", "", true},
        {"a local variable with a global's id changes the global for good",
         "<VARIABLE id=\"g\" value=\"1\"/><ROW><LOCAL_VARIABLE id=\"g\" value=\"2\" override=\"true\"/></ROW>"
         "<K g=\"$g$\"/>",
         "ROW K", "ROW\n/ROW\nK g=\"2\"\n/K\n", "", true},

        // Definitions
        {"a defined element gets the defaults it lacks and keeps its own values",
         "<DEFINE><MY base_type=\"K\" a=\"def\" b=\"def\"/></DEFINE><MY a=\"own\"/>", "K",
         "K a=\"own\" b=\"def\" base_type=\"K\"\n/K\n", "", true},
        {"a chain of definitions fills the nearer defaults first",
         "<DEFINE><A base_type=\"B\" x=\"a\"/><B base_type=\"K\" x=\"b\" y=\"b\"/></DEFINE><A/>", "K",
         "K base_type=\"B\" x=\"a\" y=\"b\"\n/K\n", "", true},
        {"nested children of a DEFINE are definitions too",
         "<DEFINE><A base_type=\"K\" v=\"1\"><B base_type=\"K\" v=\"2\"/></A></DEFINE><A/><B/>", "K",
         "K base_type=\"K\" v=\"1\"\n/K\nK base_type=\"K\" v=\"2\"\n/K\n", "", true},
        {"defaults take the variables of the place of use",
         "<DEFINE><A base_type=\"K\" v=\"$x$\"/></DEFINE><VARIABLE id=\"x\" value=\"late\"/><A/>", "K",
         "K base_type=\"K\" v=\"late\"\n/K\n", "", true},
        {"a redefinition replaces every default and warns",
         "<DEFINE><A base_type=\"K\" old=\"1\"/></DEFINE><DEFINE><A base_type=\"K\" new=\"2\"/></DEFINE><A/>", "K",
         "K base_type=\"K\" new=\"2\"\n/K\n",
         "warning: A: this element has already been defined. The new definition overrides the previous one.\n", true},
        {"a definition without base_type is refused", "<DEFINE><A v=\"1\"/></DEFINE><A/>", "K", "",
         "error: A: invalid definition, the mandatory 'base_type' attribute is not defined\n"
         "info: Skipping 'A': unknown tag\n",
         true},
        {"a definition based on itself is refused", "<DEFINE><A base_type=\"A\"/></DEFINE>", "K", "",
         "error: A: base_type cannot be the same as the defined element name.\n", true},
        {"a handled element cannot be defined", "<DEFINE><K base_type=\"X\"/></DEFINE><K/>", "K", "K\n/K\n",
         "error: K: you cannot redefine reserved elements. Please choose another name for your definition\n", false},
        {"a refused DEFINE inside a DEFINE does not end the outer one",
         "<DEFINE><DEFINE/><A base_type=\"K\"/></DEFINE><A/>", "K", "K base_type=\"K\"\n/K\n",
         "error: DEFINE: you cannot redefine reserved elements. Please choose another name for your definition\n",
         false},
        {"UNDEFINE removes definitions and ignores unknown names",
         "<DEFINE><A base_type=\"K\"/></DEFINE><UNDEFINE><A/><NOTDEFINED/></UNDEFINE><A/>", "K", "",
         "info: Skipping 'A': unknown tag\n", true},
        {"a chain of definitions that loops is refused",
         "<DEFINE><A base_type=\"B\"/><B base_type=\"A\"/></DEFINE><A/><K/>", "K", "K\n/K\n",
         "error: B: the definition of this element leads back to 'A'\n", false},

        // Templates
        {"a template's inner content takes the instance's children",
         "<TEMPLATE id=\"LK\" label=\"none\"><COLUMN><TEXT text=\"$label$\"/><TEMPLATE_INNER_CONTENT/>"
         "<K p=\"$param$\"/></COLUMN></TEMPLATE><LK label=\"L\" param=\"G\"><ROW/></LK>",
         "COLUMN TEXT K ROW", "COLUMN\n  TEXT text=\"L\"\n  /TEXT\n  ROW\n  /ROW\n  K p=\"G\"\n  /K\n/COLUMN\n", "",
         true},
        {"a template's attributes are the defaults of its parameters",
         "<TEMPLATE id=\"T\" label=\"none\"><TEXT text=\"$label$\"/></TEMPLATE><T/><T label=\"L\"/>", "TEXT",
         "TEXT text=\"none\"\n/TEXT\nTEXT text=\"L\"\n/TEXT\n", "", true},
        {"without a marker the instance's children follow the expansion",
         "<TEMPLATE id=\"T\"><K/></TEMPLATE><T><ROW/></T>", "K ROW", "K\n/K\nROW\n/ROW\n", "", true},
        {"a name that is no parameter is left to the variables",
         "<VARIABLE id=\"p\" value=\"var\"/><TEMPLATE id=\"T\"><K a=\"$p$\" b=\"$q$\"/></TEMPLATE><T/>", "K",
         "K a=\"var\" b=\"$q$\"\n/K\n", "", true},
        {"a template that instantiates itself stops at 256 expansions",
         "<TEMPLATE id=\"T\"><K/><T/></TEMPLATE><T/><ROW/>", "K ROW", Repeated("K\n/K\n", 256) + "ROW\n/ROW\n",
         "warning: Recursion detected: 'T has been recursively instantiated more than 256 times.\n", false},
        {"a second template of the same id is refused and its content swallowed",
         "<TEMPLATE id=\"T\"><A/></TEMPLATE><TEMPLATE id=\"T\"><B/></TEMPLATE><T/>", "A B", "A\n/A\n",
         "error: 'T': template already defined.\n", false},
        {"a template without id is refused and its content swallowed", "<TEMPLATE><K in=\"1\"/></TEMPLATE><K/>", "K",
         "K\n/K\n", "error: id attribute missing in template definition.\n", false},
        {"a second inner-content marker is a plain element",
         "<TEMPLATE id=\"T\"><TEMPLATE_INNER_CONTENT/><TEMPLATE_INNER_CONTENT/></TEMPLATE><T><K/></T>", "K", "K\n/K\n",
         "warning: TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE\n"
         "info: Skipping 'TEMPLATE_INNER_CONTENT': unknown tag\n",
         true},
        {"a template inside a template is defined when the outer one expands",
         "<TEMPLATE id=\"O\"><TEMPLATE id=\"I$n$\"><K n=\"$n$\"/></TEMPLATE></TEMPLATE><O n=\"1\"/><O n=\"1\"/>"
         "<O n=\"2\"/><I1/><I2/>",
         "K", "K n=\"1\"\n/K\nK n=\"2\"\n/K\n", "error: 'I1': template already defined.\n", false},

        // Repeats
        {"REPEAT counts from start", "<REPEAT count=\"3\" start=\"5\" index_name=\"i\"><K p=\"Gain $i$\"/></REPEAT>",
         "K", "K p=\"Gain 5\"\n/K\nK p=\"Gain 6\"\n/K\nK p=\"Gain 7\"\n/K\n", "", true},
        {"REPEAT truncates formulas toward zero",
         "<VARIABLE id=\"n\" value=\"3\"/><REPEAT count=\"2.9\" start=\"-2.5\"><K i=\"$index$\"/></REPEAT>"
         "<REPEAT count=\"$n$*2-5\"><Q/></REPEAT>",
         "K Q", "K i=\"-2\"\n/K\nK i=\"-1\"\n/K\nQ\n/Q\n", "", true},
        {"REPEAT over an index list keeps empty pieces",
         "<REPEAT index_list=\"a;;b\"><K p=\"$index$\"/></REPEAT><REPEAT index_list=\"x;\"><K q=\"$index$\"/></REPEAT>",
         "K", "K p=\"a\"\n/K\nK p=\"\"\n/K\nK p=\"b\"\n/K\nK q=\"x\"\n/K\nK q=\"\"\n/K\n", "", true},
        {"REPEAT with a count of 0 or less replays nothing",
         "<REPEAT count=\"0\"><K/></REPEAT><REPEAT count=\"-2\"><K/></REPEAT>", "K", "", "", true},
        {"an index list overrides the count with a warning",
         "<REPEAT count=\"5\" index_list=\"L;R\"><K p=\"Gain $index$\"/></REPEAT>", "K",
         "K p=\"Gain L\"\n/K\nK p=\"Gain R\"\n/K\n",
         "warning: REPEAT: index_list attribute overrides count attribute\n", true},
        {"an invalid count fails and replays nothing", "<REPEAT count=\"xyz\"><K/></REPEAT><ROW/>", "K ROW",
         "ROW\n/ROW\n", "error: Line 1:'xyz' is an invalid formula.\n", false},
        {"a REPEAT inside a REPEAT sees both indices",
         "<REPEAT count=\"2\" index_name=\"i\"><REPEAT count=\"2\" index_name=\"j\"><K p=\"$i$$j$\"/></REPEAT>"
         "</REPEAT>",
         "K", "K p=\"00\"\n/K\nK p=\"01\"\n/K\nK p=\"10\"\n/K\nK p=\"11\"\n/K\n", "", true},
        {"a local variable of a repeat body lasts one iteration",
         "<REPEAT count=\"2\"><LOCAL_VARIABLE id=\"l\" value=\"$index$\"/><K l=\"$l$\"/></REPEAT><K l=\"$l$\"/>", "K",
         "K l=\"0\"\n/K\nK l=\"1\"\n/K\nK l=\"$l$\"\n/K\n", "", true},
        {"a template in a repeat body is refused on the second iteration",
         "<REPEAT count=\"2\"><TEMPLATE id=\"T\"><K/></TEMPLATE></REPEAT><T/>", "K", "K\n/K\n",
         "error: 'T': template already defined.\n", false},

        // Files
        {"INCLUDE_ONCE reads a file once however its path is spelt",
         "<INCLUDE_ONCE file=\"inc.xml\"/><INCLUDE_ONCE file=\"sub/../inc.xml\"/><INCLUDE_ONCE file=\"./inc.xml\"/>"
         "<INCLUDE_ONCE file=\"/inc.xml\"/>",
         "K",
         "K from=\"inc\"\n/K\n",
         "",
         true,
         {{"inc.xml", kInclude}}},
        {"INCLUDE reads a file every time",
         "<INCLUDE file=\"inc.xml\"/><INCLUDE file=\"sub/../inc.xml\"/>",
         "K",
         "K from=\"inc\"\n/K\nK from=\"inc\"\n/K\n",
         "",
         true,
         {{"inc.xml", kInclude}}},
        {"an include cycle is refused",
         "<INCLUDE file=\"loop.xml\"/><K/>",
         "K ROW",
         "ROW\n/ROW\nK\n/K\n",
         "error: {dir}/loop.xml: include cycle, the file is already being read\n",
         false,
         {{"loop.xml", "<ROW><INCLUDE file=\"./loop.xml\"/></ROW>"}}},
        {"a missing include fails and the parse goes on", "<INCLUDE file=\"none.xml\"/><INCLUDE/><K/>", "K", "K\n/K\n",
         "error: {dir}/none.xml: file does not exist\nerror: : file does not exist\n", false},
        {"SCRIPT is not run", "<SCRIPT src=\"a.js\"/><SCRIPT/>", "", "",
         "warning: SCRIPT: current engine does not supports scripts.\nerror: SCRIPT: missing mandatory src "
         "attribute.\n",
         false},

        // Root
        {"the root's name is refused inside the root, start and end alike", "<ROW><SKIN><K/></SKIN></ROW>", "ROW K",
         "ROW\n  K\n  /K\n/ROW\n", "error: Invalid file: 'SKIN' is reserved for root element\n", false},
        {"an element without handler is skipped and its children still run", "<U><K/></U>", "K", "K\n/K\n",
         "info: Skipping 'U': unknown tag\n", true},
    };
}

std::string WithFolder(std::string text, const std::string& folder)
{
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "{dir}");
    return text;
}

} // namespace

// The expectations are not fatal, so a failing row still reports all three comparisons and the
// later rows run.
TEST(ReservedElements, ExpandToTheExactElementStreamAndMessages)
{
    for (const CReservedCase& test : ReservedCases())
    {
        SCOPED_TRACE(test.what);
        // A new folder per row keeps the files apart: the inc.xml of one row must not be there for
        // another, and none.xml has to be missing.
        TempFolder folder;
        for (const auto& file : test.files)
            folder.Write(file.first, file.second);
        // The skin has no line break before the fragment because the message for the count "xyz"
        // quotes the line number, 1.
        const std::string path = folder.Write("skin.xml", "<SKIN>" + test.fragment + "</SKIN>");
        // SKIN is listed too, because an element without a handler is reported as an unknown tag,
        // which would add a message to the log.
        CRecordingParser recording(std::string("SKIN ") + test.accepted);
        // Has to be set before the parse. It makes the parser refuse a SKIN below the root; only
        // that inner element drops out, and its K still runs.
        recording.parser.SetRootElementName("SKIN");
        const CExpansion expansion = recording.Parse(path);

        EXPECT_EQ(test.stream, WithoutRoot(expansion.stream));
        // The last character of the folder's path is cut off so that the slash before the file
        // name stays in the message, as in {dir}/none.xml.
        EXPECT_EQ(test.log, WithFolder(expansion.log, folder.File("").substr(0, folder.File("").size() - 1)));
        EXPECT_EQ(test.result, expansion.result);
    }
}
