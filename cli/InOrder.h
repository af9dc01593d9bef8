#pragma once

// Work on many items on several threads, its results handed on one by one in the items' order, each as soon as
// it and every one before it are done.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// work(i, state) runs on one of jobs threads (the calling one when that is one) and must not touch what another
// item's work does; state is that thread's own State, made when the thread starts and freed before it ends. (Not
// a thread_local: with MinGW's threads, a thread_local that frees memory was seen to corrupt the heap.)
// deliver(i, result) runs on the calling thread, in order of i.
template <typename Result, typename State, typename Work, typename Deliver>
void zk4cli_inOrder(int count, int jobs, Work work, Deliver deliver)
{
    const int threadCount = std::clamp(jobs, 1, std::max(count, 1));
    // One worker is the calling thread itself: for a single file, starting a thread and waiting until the
    // scheduler wakes each side again would take longer than the read.
    if (threadCount == 1) {
        const auto state = std::make_unique<State>();
        for (int i = 0; i < count; ++i)
            deliver(i, work(i, *state));
        return;
    }
    std::vector<std::optional<Result>> results(static_cast<std::size_t>(count));
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<int> next{0};
    const auto worker = [&] {
        // On the heap: a State may be too large for a thread's stack.
        const auto state = std::make_unique<State>();
        for (int i = next++; i < count; i = next++) {
            Result result = work(i, *state);
            std::lock_guard lock(mutex);
            results[std::size_t(i)] = std::move(result);
            done.notify_one();
        }
    };
    std::vector<std::jthread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(worker);
    for (int i = 0; i < count; ++i) {
        std::optional<Result> result;
        {
            std::unique_lock lock(mutex);
            done.wait(lock, [&] { return results[std::size_t(i)].has_value(); });
            result = std::move(results[std::size_t(i)]);
            results[std::size_t(i)].reset();
        }
        deliver(i, *result);
    }
}
