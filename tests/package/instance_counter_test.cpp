/*
 * Tests InstanceCounter. open registers one holder of a named counter kept in a folder, and
 * CountInstances reports how many holders are live. close or destruction releases a holder, while
 * a move hands the hold over without changing the count. A holder also stops counting when its
 * process dies. No more than kInstanceCapacity holders are admitted, and counterFileName turns any
 * name into a file name inside the folder.
 */
#include "instance_counter.h"
#include "test_files.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zov {
namespace {

using test::TempFolder;

TEST(InstanceCounter, CountsItsHolders) {
    TempFolder folder;
    const std::string name = "sem_duzedizuv11ABCD2222EFGH33";
    EXPECT_EQ(CountInstances(folder.path(), name), 0);
    InstanceCounter first = InstanceCounter::open(folder.path(), name);
    InstanceCounter second = InstanceCounter::open(folder.path(), name);
    ASSERT_TRUE(first.held() && second.held());
    EXPECT_EQ(CountInstances(folder.path(), name), 2);
    EXPECT_EQ(CountInstances(folder.path(), name + "X"), 0); // another name, another count
    first.close();
    EXPECT_EQ(CountInstances(folder.path(), name), 1);
    {
        // The move keeps the count at 1; leaving the block destroys moved, and the moved-from
        // second releases nothing more.
        const InstanceCounter moved = std::move(second);
        EXPECT_EQ(CountInstances(folder.path(), name), 1);
    }
    EXPECT_EQ(CountInstances(folder.path(), name), 0);
}

// The child opens its own holder, reports through the pipe whether it holds, then waits to be
// killed. SIGKILL allows no cleanup, yet the count still drops from 2 to 1.
TEST(InstanceCounter, KilledHolderStopsBeingCounted) {
    TempFolder folder;
    const std::string name = "sem_duzedizuv";
    const InstanceCounter mine = InstanceCounter::open(folder.path(), name);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const InstanceCounter theirs = InstanceCounter::open(folder.path(), name);
        const char held = theirs.held() ? '1' : '0';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    // Blocks until the child has opened its holder, so the count of 2 cannot be read too early.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, '1');
    EXPECT_EQ(CountInstances(folder.path(), name), 2);

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(CountInstances(folder.path(), name), 1);
}

// Of kInstanceCapacity + 1 opens, only the last one fails to hold, and the count stays at
// capacity.
TEST(InstanceCounter, CountsAtMostOneHundred) {
    TempFolder folder;
    std::vector<InstanceCounter> holders;
    for (int i = 0; i < kInstanceCapacity + 1; ++i)
        holders.push_back(InstanceCounter::open(folder.path(), "busy"));
    EXPECT_TRUE(holders[kInstanceCapacity - 1].held());
    EXPECT_FALSE(holders[kInstanceCapacity].held());
    EXPECT_EQ(CountInstances(folder.path(), "busy"), kInstanceCapacity);
    holders[10].close(); // a freed place is taken by the next one
    EXPECT_TRUE(InstanceCounter::open(folder.path(), "busy").held());
}

// Dots, slashes and spaces are percent-escaped, so "a/b" and "a_b" stay distinct. A 300-character
// name is kept within 205 characters and still differs from one that differs only in its last
// character.
TEST(InstanceCounter, FileNamesStayInsideTheFolder) {
    EXPECT_EQ(counterFileName("sem_duzedizuv"), "sem_duzedizuv.lock");
    EXPECT_EQ(counterFileName("../x y"), "%2E%2E%2Fx%20y.lock");
    EXPECT_NE(counterFileName("a/b"), counterFileName("a_b"));
    const std::string longName(300, 'L');
    const std::string other = longName.substr(1) + "M";
    EXPECT_LE(counterFileName(longName).size(), 205u);
    EXPECT_NE(counterFileName(longName), counterFileName(other));
}

} // namespace
} // namespace zov
