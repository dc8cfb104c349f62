#include <gtest/gtest.h>

#include "recognition/input_kind.h"
#include "recognition/input_kind_messages.h"
#include "support/fixtures.h"

using namespace varnel;

namespace {

// The sample's Hale-Bopp with the first `blanked` of its date and orbit fields empty.
std::string haleBoppWithout(int blanked) {
    test::ElementValues comet = test::sampleComets()[1];
    std::string* fields[] = {&comet.year,       &comet.month,        &comet.day,
                             &comet.perihelion, &comet.eccentricity, &comet.argPeri,
                             &comet.longitude,  &comet.inclination};
    for (int i = 0; i < blanked; ++i) {
        fields[i]->clear();
    }
    return test::elementLine(comet) + "\n";
}

const char* kindName(InputKind kind) {
    switch (kind) {
        case InputKind::empty:
            return "empty";
        case InputKind::blank:
            return "blank";
        case InputKind::cometFile:
            return "comet file";
        case InputKind::elementList:
            return "element list";
        case InputKind::htmlPage:
            return "html page";
        case InputKind::otherText:
            return "other text";
    }
    return "?";
}

}  // namespace

TEST(RecognizeInput, TellsAListFromWhatAServerOrAWrongArgumentGives) {
    const std::string list = test::sampleElementList();
    const std::string page =
        "<!DOCTYPE html>\n<html><head><title>Down for maintenance</title></head></html>\n";
    struct Case {
        const char* what;
        std::string bytes;
        InputKind kind;
    };
    const Case cases[] = {
        {"no byte", "", InputKind::empty},
        {"blank lines", " \n\t\r\n\xC2\xA0\n", InputKind::blank},
        {"one space", " ", InputKind::blank},
        {"the sample list", list, InputKind::elementList},
        {"the list with CRLF and a byte-order mark", "\xEF\xBB\xBF" + list, InputKind::elementList},
        {"one comet among junk lines", "junk\n" + list.substr(127, 127) + "more junk\n",
         InputKind::elementList},
        {"a typing error in a year", std::string(list).replace(47, 4, "20x7"),
         InputKind::elementList},
        {"three of eight orbit values missing", haleBoppWithout(3), InputKind::elementList},
        {"four of eight orbit values missing", haleBoppWithout(4), InputKind::otherText},
        {"an HTML page", page, InputKind::htmlPage},
        {"an HTML page after blank lines", "\r\n  <html>\n<body>503</body>\n", InputKind::htmlPage},
        {"an XML answer", "<?xml version=\"1.0\"?>\n<error/>\n", InputKind::htmlPage},
        {"the list saved as a web page",
         "<html><head><link rel=\"stylesheet\"></head><body><pre>" + list +
             "</pre></body></html>\n",
         InputKind::htmlPage},
        {"the list in a page's pre", "<!doctype html>\r\n<PRE>\r\n" + list + "</PRE>\r\n",
         InputKind::htmlPage},
        {"the list after a tag that is no page's", "<prefix>\n" + list, InputKind::elementList},
        {"one line of text", "Service temporarily unavailable\n", InputKind::otherText},
        {"a line that begins with a less-than sign", "< 5 comets today\n", InputKind::otherText},
        {"a line as long as a comet's", std::string(126, 'x') + "\n", InputKind::otherText},
        {"a comet file", test::cometFileOf(list), InputKind::cometFile},
        {"a comet file of no comet", std::string(4, '\0'), InputKind::cometFile},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(kindName(recognizeInput(c.bytes)), kindName(c.kind)) << c.what;
    }
}

TEST(ElementListJudge, JudgesLinesAsTheyGoByAsTheWholeTextIsJudged) {
    ElementListJudge none;
    EXPECT_EQ(none.verdict(), InputKind::empty);

    ElementListJudge page;
    page.take(CometTexts{"  <html><head>", {}});
    EXPECT_EQ(page.verdict(), InputKind::htmlPage);

    // A usable line after text makes it a list; after markup it is still a page, the
    // element lines of a saved page among its tags.
    CometTexts haleBopp{"C/1995 O1 Hale-Bopp",
                        {"1997", "03", "29.0284", "0.994895", "0.925995", "89.7335", "281.8097",
                         "130.7313", "", ""}};
    page.take(haleBopp);
    EXPECT_TRUE(page.settled());
    EXPECT_FALSE(page.holdsComets());
    EXPECT_EQ(page.verdict(), InputKind::htmlPage);

    ElementListJudge text;
    text.take(CometTexts{"Comets of 2027", {}});
    text.take(haleBopp);
    EXPECT_TRUE(text.holdsComets());
    EXPECT_EQ(text.verdict(), InputKind::elementList);

    // A first line read straight from its columns is judged by its start all the same,
    // and a later judge's first line counts only where it is the first of all.
    ElementListJudge fused;
    fused.takeUsableLine("<PRE>C/1995 O1 Hale-Bopp");
    EXPECT_EQ(fused.verdict(), InputKind::htmlPage);
    ElementListJudge nothingYet;
    ElementListJudge afterText = text;
    nothingYet.append(fused);
    afterText.append(fused);
    EXPECT_EQ(nothingYet.verdict(), InputKind::htmlPage);
    EXPECT_EQ(afterText.verdict(), InputKind::elementList);
}

TEST(StartsWithMarkup, TellsTheTagsOfAPageFromTextThatBeginsWithALessThanSign) {
    struct Case {
        const char* text;
        bool markup;
    };
    const Case cases[] = {
        {"<!DOCTYPE html>", true},
        {"<!doctype html>", true},
        {"\xEF\xBB\xBF\r\n  <HTML>", true},
        {"<html lang=\"en\">", true},
        {"<html", true},
        {"<?xml version=\"1.0\"?>", true},
        {"<pre>C/1995 O1 Hale-Bopp", true},
        {"<Pre>", true},
        {"<head>", true},
        {"<body\tclass=x>", true},
        {"<!-- saved from url -->", true},
        {"<prefix>", false},
        {"<htmlish", false},
        {"< 5 comets", false},
        {"C/1995 O1 <pre>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startsWithMarkup(c.text), c.markup) << c.text;
    }
}

TEST(InputKindMessages, NameWhatTheInputIs) {
    using namespace input_kind_messages;
    const std::string file = fileSubject("Varnel\nComets");
    EXPECT_EQ(file, "The file \"Varnel\\nComets\"");
    EXPECT_EQ(downloadSubject("http://user:secret@127.0.0.1/x"),
              "The download from \"http://user@127.0.0.1/x\"");
    struct Case {
        Failure failure;
        std::string text;
    };
    const Case cases[] = {
        {noCometElements(file, InputKind::empty), file + " holds no comet elements: it is empty."},
        {noCometElements(file, InputKind::blank), file + " holds no comet elements: it is blank."},
        {notACometFile(file, InputKind::blank), file + " is blank, so it holds no comets."},
        {noCometElements(file, InputKind::htmlPage),
         file + " holds no comet elements: it is a web page (HTML), not an element list."},
        {noCometElements(file, InputKind::otherText),
         file + " holds no comet elements: no line of it has a comet's date and orbit in the "
                "columns of the element list."},
        {cometFileNotList(file, true),
         file + " is a comet file, not an element list; the output comes second."},
        {notACometFile(file, InputKind::elementList),
         file + " is an element list, not a Varnel comet file."},
        {notACometFile(file, InputKind::otherText),
         file + " is a text file, not a Varnel comet file."},
        {cometFileWithoutComets(file), file + " is a comet file that holds no comets."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.failure.description, c.text);
        EXPECT_EQ(c.failure.kind, FailureKind::wrongKindOfInput) << c.text;
    }
}
