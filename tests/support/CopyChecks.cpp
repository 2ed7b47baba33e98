/*
 * Runs the work in a process copy and carries its failures home as one string. Inside the copy a
 * reporter collects the results, which are then flattened to lines of file, line number and
 * message. An empty string means success, and no answer at all means the copy died.
 */
#include "support/CopyChecks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "src/program/FreshProcess.h"

void CopyChecks::run(const std::function<void()>& work) {
    auto answer = FreshProcess::run([&] {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS,
                                                                 &results);
            // The inner block ends the interception before the collected results are read.
            work();
        }
        std::string failures;
        for (int i = 0; i < results.size(); ++i) {
            const ::testing::TestPartResult& r = results.GetTestPartResult(i);
            if (!r.failed()) continue;
            failures += std::string(r.file_name() ? r.file_name() : "?") + ":" + std::to_string(r.line_number()) + ": " + r.message();
            failures += '\n';
        }
        return failures;
    });
    if (!answer)
        ADD_FAILURE() << "the copy of the process died without answering";
    else if (!answer->empty())
        ADD_FAILURE() << "in the copy of the process:\n" << *answer;
}
