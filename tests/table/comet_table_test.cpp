/*
 * Pins down what callers of the row table may rely on: numbering from 1, texts kept byte for byte,
 * out-of-range numbers refused, and rows that stay at their address as the table grows. Each test
 * builds its own table, so none depends on another.
 */
#include "table/comet_table.h"

#include <gtest/gtest.h>

using varnel::CometRow;
using varnel::CometTable;

TEST(CometTable, StartsEmptyAndNewRowsAreBlankAndUnticked) {
    CometTable table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.checkedCount(), 0);

    CometRow& row = table.Add();
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(row.Text(), "");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(row.SubItems(k), "") << "cell " << k;
    }
    EXPECT_FALSE(row.Checked());
}

TEST(CometTable, KeepsTextsExactlyAsSet) {
    CometTable table;
    CometRow& row = table.Add();
    // The explicit length keeps the three trailing zero bytes; without it the string would stop at
    // "ABC", 3 bytes instead of 6.
    const std::string withFill("ABC\0\0\0", 6);
    row.setText(withFill);
    row.setSubItems(1, "  2007 ");
    row.setSubItems(10, "");
    EXPECT_EQ(row.Text(), withFill);
    EXPECT_EQ(row.Text().size(), 6u);
    EXPECT_EQ(row.SubItems(1), "  2007 ");
}

// With one row, both 0 and 2 give null. Cells run from 1 to 10: setting 0 or 11 returns false, and
// reading them gives an empty text.
TEST(CometTable, NumbersOutsideTheirRangeFailAndChangeNothing) {
    CometTable table;
    table.Add().setText("first");
    EXPECT_EQ(table.Item(0), nullptr);
    EXPECT_EQ(table.Item(2), nullptr);
    ASSERT_NE(table.Item(1), nullptr);
    EXPECT_EQ(table.Item(1)->Text(), "first");

    CometRow& row = *table.Item(1);
    EXPECT_FALSE(row.setSubItems(0, "x"));
    EXPECT_FALSE(row.setSubItems(11, "x"));
    EXPECT_EQ(row.SubItems(0), "");
    EXPECT_EQ(row.SubItems(11), "");
}

TEST(CometTable, RowsStayValidAndInOrderWhileRowsAreAdded) {
    CometTable table;
    CometRow& first = table.Add();
    first.setText("row 1");
    // Storage that moved its rows while growing to 5000 would leave `first` dangling.
    for (int i = 2; i <= 5000; ++i) {
        table.Add().setText("row " + std::to_string(i));
    }
    EXPECT_EQ(first.Text(), "row 1");  // still the same object
    EXPECT_EQ(&first, table.Item(1));
    EXPECT_EQ(table.Item(5000)->Text(), "row 5000");
}

TEST(CometTable, AppendMovesRowsAfterTheExistingOnesAndKeepsTicks) {
    CometTable table;
    table.Add().setText("old");
    table.Item(1)->setChecked(true);
    CometTable more;
    more.Add().setText("new 1");
    more.Add().setText("new 2");

    // Rows 1 and 2 of `more` become rows 2 and 3 here, behind the ticked old row.
    table.append(std::move(more));
    ASSERT_EQ(table.Count(), 3);
    EXPECT_TRUE(table.Item(1)->Checked());
    EXPECT_EQ(table.Item(2)->Text(), "new 1");
    EXPECT_EQ(table.Item(3)->Text(), "new 2");
    EXPECT_FALSE(table.Item(3)->Checked());
    EXPECT_EQ(table.checkedCount(), 1);

    table.Clear();
    EXPECT_EQ(table.Count(), 0);
}
