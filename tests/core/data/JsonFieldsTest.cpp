/*
 * Checks reading and writing structs as JSON through the field list each one declares. Tree holds
 * a Leaf directly and more through shared pointers, so one document covers numbers, an enum,
 * strings, arrays and nested objects. Reading fills an object that already exists, which is why
 * earlier values can survive it. Failures come back as false plus a message held in the
 * JsonReadContext, which the Read helper hands to the tests.
 */
#include "core/data/JsonFields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orrivex::core::data;

namespace {

enum class Colour : int { Red = 0, Green = 1, Blue = 2 };

struct Leaf {
    int count = 7;
    std::string label = "default";

    // Pairs each JSON name with a member pointer; a member left out of the tuple is neither
    // written nor read.
    static constexpr auto JsonFields() {
        return std::tuple{Field("count", &Leaf::count), Field("label", &Leaf::label)};
    }
};

struct Tree {
    float ratio = 0.5f;
    double amount = 0;
    bool flag = false;
    Colour colour = Colour::Red;
    Leaf leaf;
    std::vector<int> numbers;
    std::vector<std::shared_ptr<Leaf>> leaves;
    int notInTheDocument = 42; // has no entry in the field list

    static constexpr auto JsonFields() {
        // Deliberately not alphabetical: the writer must keep this order.
        return std::tuple{
            Field("ratio", &Tree::ratio),   Field("amount", &Tree::amount), Field("flag", &Tree::flag),
            Field("colour", &Tree::colour), Field("leaf", &Tree::leaf),     Field("numbers", &Tree::numbers),
            Field("leaves", &Tree::leaves),
        };
    }
};

bool Read(const std::string& text, Tree& tree, std::string* error = nullptr) {
    JsonReadContext context("tree.json");
    bool ok = ReadJsonText(text, tree, context);
    if (error) *error = context.Error();
    return ok;
}

} // namespace

TEST(JsonFields, WritesMembersInFieldListOrderAndSkipsUnlistedMembers) {
    Tree tree;
    // Expected as 0.1, the shortest text for this float; widened to double first, it would print
    // as 0.10000000149011612.
    tree.ratio = 0.1f;
    tree.amount = 2000;
    tree.colour = Colour::Blue;
    tree.numbers = {3, 1};
    tree.leaves.push_back(std::make_shared<Leaf>(Leaf{1, "a"}));
    EXPECT_EQ(WriteJsonText(tree, -1),
              R"({"ratio":0.1,"amount":2000.0,"flag":false,"colour":2,"leaf":{"count":7,"label":"default"},)"
              R"("numbers":[3,1],"leaves":[{"count":1,"label":"a"}]})");
}

TEST(JsonFields, RoundTripsEveryKindOfMember) {
    Tree tree;
    tree.ratio = 1.0f / 3.0f;
    tree.amount = 123456789.123;
    tree.flag = true;
    tree.colour = Colour::Green;
    tree.leaf = {-5, "x\"y"};
    tree.numbers = {-1, 0, 2147483647};
    tree.leaves = {std::make_shared<Leaf>(Leaf{9, "nine"})};

    // Starts from defaults that differ from the values set above, so a member lost on the way
    // would show.
    Tree back;
    ASSERT_TRUE(Read(WriteJsonText(tree), back));
    EXPECT_EQ(back.ratio, tree.ratio); // exact: the shortest float text reads back to the same float
    EXPECT_EQ(back.amount, tree.amount);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.colour, Colour::Green);
    EXPECT_EQ(back.leaf.count, -5);
    EXPECT_EQ(back.leaf.label, "x\"y");
    EXPECT_EQ(back.numbers, tree.numbers);
    ASSERT_EQ(back.leaves.size(), 1u);
    EXPECT_EQ(back.leaves[0]->label, "nine");
}

TEST(JsonFields, AbsentAndNullMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    Tree tree;
    // 99 differs from the default 0, so the check below proves that an absent member keeps its
    // current value and is not reset.
    tree.amount = 99;
    ASSERT_TRUE(Read(R"({"flag": true, "leaf": {"label": null, "extra": [1, 2]}, "somethingNew": {"a": 1}})", tree));
    EXPECT_TRUE(tree.flag);
    EXPECT_EQ(tree.amount, 99);
    EXPECT_EQ(tree.ratio, 0.5f);
    EXPECT_EQ(tree.leaf.count, 7);
    EXPECT_EQ(tree.leaf.label, "default");
    EXPECT_EQ(tree.notInTheDocument, 42);
}

TEST(JsonFields, AWrongTypeNamesItsPathAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Paths join nested names with dots and add zero-based indexes, so the second leaf's label is
    // leaves[1].label. 3000000000 is whole but above 2147483647, and 1e300 fits a double but not a
    // float, so both get a range message. A null array element is an error, unlike a null member,
    // because there is no earlier value to keep.
    const Case cases[] = {
        {R"({"ratio": "fast"})", "tree.json: ratio must be a number"},
        {R"({"flag": 1})", "tree.json: flag must be true or false"},
        {R"({"leaf": {"count": 1.5}})", "tree.json: leaf.count must be an integer"},
        {R"({"leaf": {"count": 3000000000}})",
         "tree.json: leaf.count must be an integer from -2147483648 to 2147483647"},
        {R"({"numbers": [1, "two"]})", "tree.json: numbers[1] must be an integer"},
        {R"({"leaves": [{"count": 1}, {"label": 5}]})", "tree.json: leaves[1].label must be a string"},
        {R"({"leaves": [null]})", "tree.json: leaves[0] must be an object"},
        {R"({"numbers": {"a": 1}})", "tree.json: numbers must be an array"},
        {R"({"ratio": 1e300})", "tree.json: ratio must be a number within the float range"},
        {R"([1, 2])", "tree.json: the document must be an object"},
    };
    for (const Case& c : cases) {
        Tree tree;
        std::string error;
        EXPECT_FALSE(Read(c.text, tree, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(JsonFields, MalformedTextReportsTheLineAndColumn) {
    Tree tree;
    std::string error;
    EXPECT_FALSE(Read("{\n  \"flag\": tru}", tree, &error));
    // rfind from position 0 tests for a prefix, leaving the column number and the parser's own
    // wording open.
    EXPECT_EQ(error.rfind("tree.json: is not valid JSON (parse error at line 2, column", 0), 0u) << error;
}

TEST(JsonFields, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
    // The byte 0xff never occurs in valid UTF-8; the test pins that the text around it survives,
    // not what replaces it.
    Leaf leaf{1, std::string("bad \xff byte")};
    std::string text = WriteJsonText(leaf);
    EXPECT_NE(text.find("bad"), std::string::npos);
}
