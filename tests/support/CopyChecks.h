#pragma once
// Part of a test run in a FreshProcess copy of the test process, as a life of the program of its
// own: the copy starts from the test process as it stands and changes nothing of it but what it
// writes to disk. The copy may use EXPECT_ and ASSERT_ as the test itself does; its failures come
// back as text and fail the test here, and a copy that dies without answering fails it too.
#include <functional>

class CopyChecks {
public:
    static void run(const std::function<void()>& work);
};
