#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

// Hands the audio thread's finished gain tables to one reader (the editor, on the
// message thread) without either side ever waiting: a triple buffer. The writer fills
// the buffer it owns and swaps it into the middle slot; the reader swaps the middle
// slot out whenever it holds something newer, and copies only the buffer it owns.
// So the reader always gets the newest complete table, and no table is ever skipped
// because the reader happened to be copying.
class TableHandOff
{
public:
    // Every buffer holds up to capacity entries without allocating; until the first
    // publish the reader sees the single entry 0.0, as a new oscillator's table holds.
    explicit TableHandOff (size_t capacity);

    // The audio thread: never waits, and never allocates for a table within the capacity.
    void publish (const std::vector<float>& table) noexcept;

    // The reader: a copy of the newest published table. One reader at a time.
    std::vector<float> read();

private:
    static constexpr int newBit = 4;
    static constexpr int indexMask = 3;

    std::array<std::vector<float>, 3> buffers;
    int writeIndex = 0;
    int readIndex = 1;
    std::atomic<int> middle { 2 }; // a buffer index, with newBit set while the reader has not taken it
};
