/*
 * Tests the engine's variable store. The tests assign and read plain, indexed and whole-array
 * names (written "name[]", with elements joined by "^^") and dynamic names (a leading "_" per
 * level) directly through AssignVariable and ReadVariable. They also run var.* script commands
 * through the run helper, which compiles the given lines into an event, fires it, and returns the
 * message of the error it recorded. Variables persist for the whole test, so later rows and
 * statements see what earlier ones created.
 */
#include "engine.h"
#include "load_code.h"
#include "run_loop.h"
#include "script_fixture.h"
#include "variable_access.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

class VariablesTest : public testing::ScriptFixture {
protected:
    // Gives nullopt when the name resolves to nothing, such as a missing variable or a negative
    // index, and an empty string for an existing but empty element.
    std::optional<std::string> read(std::string_view name) { return ReadVariable(engine, name); }
    // Runs lines inside an event; returns the error message of the last error, if any.
    std::string run(std::initializer_list<std::string_view> lines) {
        // The lines become the body of an event named "go", which the FireEvent call below runs.
        std::vector<std::string_view> all{"event.go()"};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("event.end()");
        std::string code;
        for (const auto line : all)
            code += testing::compiled(line) + "\n";
        // Clearing first keeps an error left by an earlier run from being reported for this one.
        engine.errorRecord.clear();
        loadCodeText(engine, code);
        FireEvent(engine, "go", false, -1, false);
        const auto fields = testing::errorFields(engine);
        // A recorded error gives five fields, with the message third; any other field count is
        // taken as no error.
        return fields.size() == 5 ? fields[2] : "";
    }
};

constexpr std::string_view kInvalidIndex =
    "Invalid variable index, index out of bound or unknown variable command.";
constexpr std::string_view kInvalidDynamic =
    "Invalid dynamic name. Dynamic naming variable does not exists.";

TEST_F(VariablesTest, IndexedAndWholeArrayNames) {
    AssignVariable(engine, "list[3]", "b");
    // Assigning index 3 of a new variable creates elements 0 to 3, so the three before it are
    // empty, and the whole-array read is three empty pieces joined before "b".
    EXPECT_EQ(engine.variables[engine.variables.find("list")].elements.size(), 4u);
    EXPECT_EQ(read("list[]"), "^^^^^^b");
    EXPECT_EQ(read("list[1+1]"), "");
    EXPECT_EQ(read("list[3]"), "b");
    // Past the end reads as empty, but a negative index does not resolve at all.
    EXPECT_EQ(read("list[9]"), "");
    EXPECT_EQ(read("list[-1]"), std::nullopt);
    EXPECT_EQ(read("missing"), std::nullopt);

    AssignVariable(engine, "list[]", "one^^two^^");
    // The trailing separator adds no element on the way back.
    EXPECT_EQ(read("list[]"), "one^^two");
    EXPECT_EQ(read("list[1]"), "two");
    AssignVariable(engine, "list[]", "");
    // After an empty whole-array assignment the variable still exists, since the plain read gives
    // "", but reading it as a whole array gives nothing.
    EXPECT_EQ(read("list[]"), std::nullopt);
    EXPECT_EQ(read("list"), "");
}

TEST_F(VariablesTest, InvalidIndicesAreReported) {
    struct Case {
        const char* name;
        std::string line;
        std::string_view error;
    };
    // The largest-index row runs last and must succeed, so the check after the loop expects
    // indices 0 to 1048575, that is 1048576 elements.
    const Case cases[] = {
        {"read of a non-arithmetic index", "log({&list[x]})", kInvalidIndex},
        {"assignment to a negative index", "&list[0-1]=s(1)", kInvalidIndex},
        {"assignment to a huge index", "&list[2000000000]=s(1)", kInvalidIndex},
        {"assignment through a missing dynamic name", "&_q=s(1)", kInvalidDynamic},
        {"read through a missing dynamic name", "log({&_q})", kInvalidDynamic},
        {"assignment at the largest index", "&list[1048575]=s(1)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run({c.line}), c.error) << c.name;
    EXPECT_EQ(engine.variables[engine.variables.find("list")].elements.size(), 1048576u);
}

// "_p" goes through the value of p to "counter", and an index applies to that target. "__pp" takes
// two steps, pp to p to counter.
TEST_F(VariablesTest, DynamicNames) {
    AssignVariable(engine, "p", "counter");
    AssignVariable(engine, "_p", "5");
    EXPECT_EQ(var("counter"), "5");
    AssignVariable(engine, "_p[2]", "x");
    EXPECT_EQ(var("counter", 2), "x");
    EXPECT_EQ(read("_p[2]"), "x");
    AssignVariable(engine, "pp", "p");
    EXPECT_EQ(read("__pp"), "5");
}

TEST_F(VariablesTest, VarCommandTable) {
    struct Case {
        const char* line;
        std::string expected; // the result in r; "<none>" when nothing was returned
    };
    const Case cases[] = {
        {"&r=var.inc(fresh)", "1"},
        {"&r=var.inc(fresh,5)", "6"},
        {"&r=var.dec(fresh,2)", "4"},
        {"&r=var.inc(capped,1,3)", "1"},
        {"&r=var.inc(capped,5,3)", "3"},
        {"&r=var.inc(capped,1,3)", "3"},
        {"&r=var.dec(one,0-1)", "1"},
        {"&r=var.dec(one,1,0,9)", "9"},
        {"&r=var.inc(cycle,1,2,0)", "1"},
        {"&r=var.inc(cycle,1,2,0)", "0"},
        {"&r=var.exists(cycle)", "1"},
        {"&r=var.exists(Cycle)", "0"},
        {"&r=var.array.count(nothing)", "0"},
        {"&r=var.array.countex(empty)", "0"},
        {"&r=var.array.count(arr)", "3"},
        {"&r=var.array.countex(arr)", "3"},
        {"&r=var.array.getstring(arr,-)", "c-a-b"},
        {"&r=var.array.getstring(arr)", "cab"},
        {"&r=var.getindex(arr)", "2"},
        {"&r=var.getindex(nosuch)", "<none>"},
        {"&r=var.getname(2)", "arr"},
        {"&r=var.getname(99)", "<none>"},
        {"&r=var.get(2,1)", "a"},
        {"&r=var.get(2,7)", "<none>"},
        {"&r=var.unknown()", "<none>"},
    };
    // Creation order fixes the indices the table relies on: empty is 0, r is 1 and arr is 2.
    // Variables created by rows, such as fresh, come after them.
    AssignVariable(engine, "empty", "");
    AssignVariable(engine, "r", "");
    AssignVariable(engine, "arr[]", "c^^a^^b");
    // Rows share state, so each result depends on the rows before it. For example, fresh reads 1,
    // then 6 after adding 5, then 4 after subtracting 2.
    for (const auto& c : cases) {
        AssignVariable(engine, "r", "<none>");
        run({c.line});
        EXPECT_EQ(var("r"), c.expected) << c.line;
    }
}

TEST_F(VariablesTest, ArrayEditing) {
    AssignVariable(engine, "a[]", "Banana^^apple^^Cherry");
    // The sort ignores case, which puts "apple" before "Banana".
    run({"var.array.sort(a)"});
    EXPECT_EQ(read("a[]"), "apple^^Banana^^Cherry");
    // Inserting at 5 in a four-element array leaves index 4 empty.
    run({"var.array.insert(a,1,x)", "var.array.insert(a,5,y)"});
    EXPECT_EQ(read("a[]"), "apple^^x^^Banana^^Cherry^^^^y");
    // Removing an index past the end changes nothing.
    run({"var.array.remove(a,0)", "var.array.remove(a,9)"});
    EXPECT_EQ(read("a[]"), "x^^Banana^^Cherry^^^^y");
    // With a count, the array keeps only that many leading elements; a count above the size keeps
    // all of them.
    run({"var.array.clear(a,2)"});
    EXPECT_EQ(read("a[]"), "x^^Banana");
    run({"var.array.clear(a,7)"});
    EXPECT_EQ(read("a[]"), "x^^Banana");
    run({"var.array.clear(a)"});
    EXPECT_EQ(read("a[]"), "");
    AssignVariable(engine, "one", "only");
    // A plain variable counts as a one-element array, so removing without an index empties it.
    run({"var.array.remove(one)"});
    EXPECT_EQ(read("one[]"), "");
    run({"var.set(0,3,z)"});
    EXPECT_EQ(var(engine.variables[0].name, 3), "z");
}

TEST_F(VariablesTest, FreeRenumbersTheVariablesAfter) {
    AssignVariable(engine, "first", "1");
    AssignVariable(engine, "second", "2");
    AssignVariable(engine, "third", "3");
    // The statements run in order in one event, so count and last are created only after first is
    // freed and the others have moved down.
    run({"var.free(first)", "&count=var.count()", "&last=var.getname(3)"});
    EXPECT_EQ(engine.variables.find("second"), 0);
    EXPECT_EQ(engine.variables.find("third"), 1);
    EXPECT_EQ(var("count"), "2");     // counted before its own target was created
    EXPECT_EQ(var("last"), "<none>"); // nothing returned: the target is never touched
}

} // namespace
} // namespace zov
