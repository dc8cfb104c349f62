// Element lists that arrive in pieces, as the command-line tool reads a file: the
// lines and their texts must be those of the whole list read at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/element_lines.h"
#include "elements/element_text.h"
#include "elements/row_from_element_line.h"
#include "support/fixtures.h"

using namespace varnel;

namespace {

// The lines of `bytes` handed over in pieces of `piece` bytes: judged in one pass,
// then decoded and cut in a second, as the tool does.
std::vector<std::string> linesInPieces(std::string_view bytes, std::size_t piece) {
    ElementTextDecoder decoder;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.judge(bytes.substr(at, piece));
    }
    std::vector<std::string> lines;
    auto take = [&](std::string_view wholeLines) {
        ElementLineCursor cursor(decoder.decode(wholeLines));
        while (const auto line = cursor.next()) {
            lines.emplace_back(*line);
        }
    };
    WholeLinePieces pieces;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        pieces.feed(bytes.substr(at, piece), take);
    }
    pieces.finish(take);
    return lines;
}

std::vector<std::string> linesAtOnce(std::string_view bytes) {
    const std::string text = decodeElementText(bytes);
    const auto views = splitElementLines(text);
    return {views.begin(), views.end()};
}

}  // namespace

TEST(StreamedElementLines, GiveTheLinesOfTheWholeListWhereverThePiecesAreCut) {
    const std::string line =
        test::elementLine({"C/1995 O1 Hale-Bopp", "1997", "03", "29.0284", "0.925995", "0.994895",
                           "130.7313", "281.8097", "89.7335", "-2.0", "4.0"});
    const std::string lists[] = {
        line + "\n" + line + "\n",
        line + "\r\n" + line + "\r\n\r\n   \r\n" + line,      // blank lines, no final line end
        line + "\r" + line + "\r" + line + "\r",              // lone CRs
        "\xEF\xBB\xBF" + line + "\nC/2001 Q4 caf\xC3\xA9\n",  // byte-order mark, UTF-8
        line + "\nC/2001 Q4 caf\xE9\r\n" + line,              // one Windows-1252 byte: all of it is
        "\n\n\r\r\n",
        "",
    };
    for (const std::string& list : lists) {
        const auto expected = linesAtOnce(list);
        for (std::size_t piece = 1; piece <= list.size() + 1; ++piece) {
            EXPECT_EQ(linesInPieces(list, piece), expected) << "pieces of " << piece;
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST(StreamedElementLines, AnEndlessLineIsCutShortButKeepsItsFields) {
    const std::string fields =
        test::elementLine({"C/1995 O1 Hale-Bopp", "1997", "03", "29.0284", "0.925995", "0.994895",
                           "130.7313", "281.8097", "89.7335", "-2.0", "4.0"});
    const std::string longLine = fields + std::string(300 * 1024, 'z');
    const std::string spacesThenText = std::string(300 * 1024, ' ') + "x";
    const std::string list = longLine + "\n" + spacesThenText + "\n" + fields + "\n";
    for (std::size_t piece : {std::size_t{1000}, std::size_t{64 * 1024}, list.size()}) {
        const auto lines = linesInPieces(list, piece);
        ASSERT_EQ(lines.size(), 3u) << "pieces of " << piece;
        // Only a line carried from one piece to the next is cut (to its kept part and
        // a byte of the text after it); one within a piece is already in memory.
        if (piece < longLine.size()) {
            EXPECT_LE(lines[0].size(), WholeLinePieces::keptLineBytes + 1) << "pieces of " << piece;
        }
        const CometTexts first = elementTexts(lines[0], true);
        const CometTexts expected = elementTexts(longLine, true);
        EXPECT_EQ(first.name, expected.name);
        EXPECT_EQ(first.cells, expected.cells);
        // Spaces as far as the kept part goes, and text after them: still a line.
        EXPECT_EQ(elementTexts(lines[1], true).cells, elementTexts(spacesThenText, true).cells);
        EXPECT_EQ(lines[2], fields);
    }
}

TEST(TextEnd, HandsOnInPiecesTheTextThatTheWholeListKeeps) {
    const struct {
        const char* what;
        std::string list;
    } lists[] = {
        {"no mark", "a\nb\n"},
        {"a mark at the end", "a\nb\n\x1A"},
        {"a mark before blanks and line ends", "a\nb\x1A \r\n\t\x1A\n"},
        {"a mark with text after it", "a\n\x1A\nb\n"},
        {"two marks, text between them", "a\x1A\n b \x1A\r\n"},
        {"only a mark", "\x1A"},
        {"blanks before a mark", " \n\x1A\n"},
    };
    for (const auto& [what, list] : lists) {
        const std::string expected = decodeElementText(list);
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, list.size()}) {
            SCOPED_TRACE(std::string(what) + ", pieces of " + std::to_string(piece));
            TextEnd end;
            std::string handedOn;
            for (std::size_t at = 0; at < list.size(); at += piece) {
                const std::string_view bytes = std::string_view(list).substr(at, piece);
                end.see(bytes);
                EXPECT_TRUE(end.handOn(bytes, [&](std::string_view text) { handedOn += text; }));
            }
            EXPECT_EQ(handedOn, expected);
            EXPECT_EQ(end.end(), expected.size());
            EXPECT_EQ(end.handedOn(), expected.size());
        }
    }
}

TEST(TextEnd, HoldsNoMoreThanItsLimitAfterAMark) {
    // The blank tail runs on for more than a piece past the limit before its text.
    const std::string list = "a\n\x1A" + std::string(TextEnd::heldLimit + 2000, '\n') + "b\n";
    TextEnd end;
    std::string handedOn;
    bool held = true;
    for (std::size_t at = 0; at < list.size() && held; at += 1000) {
        const std::string_view bytes = std::string_view(list).substr(at, 1000);
        end.see(bytes);
        held = end.handOn(bytes, [&](std::string_view text) { handedOn += text; });
    }
    EXPECT_FALSE(held);
    EXPECT_EQ(handedOn, "a\n");  // what is known to be text so far, and no more
}

TEST(ChunkTextDecoding, ReadsChunksAsTheWholeListReadsUnlessUtf8CameBeforeWindows1252) {
    const std::string utf8 = "Caf\xC3\xA9\n";
    const std::string windows1252 = "Caf\xE9\n";
    const struct {
        const char* what;
        std::vector<std::string> chunks;
        bool holds;
    } cases[] = {
        {"ASCII", {"a\n", "b\n"}, true},
        {"a byte-order mark",
         {"\xEF\xBB\xBF"
          "a\n",
          utf8},
         true},
        {"Windows-1252 after ASCII", {"a\n", windows1252, "b\n"}, true},
        {"UTF-8 bytes after Windows-1252", {windows1252, utf8}, true},
        {"Windows-1252 after UTF-8", {utf8, windows1252}, false},
    };
    for (const auto& [what, chunks, holds] : cases) {
        SCOPED_TRACE(what);
        ChunkTextDecoding decoding;
        std::string whole;
        std::string text;
        bool held = true;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            std::string converted;
            const ChunkTextDecoding::Chunk c = decoding.decode(chunks[i], i == 0, converted);
            text += c.text;
            held = decoding.take(c.ascii, c.asWindows1252) && held;
            whole += chunks[i];
        }
        EXPECT_EQ(held, holds);
        if (holds) {
            EXPECT_EQ(text, decodeElementText(whole));
        }
    }
}
