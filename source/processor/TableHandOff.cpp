#include "TableHandOff.h"

TableHandOff::TableHandOff (size_t capacity)
{
    for (auto& buffer : buffers)
    {
        buffer.reserve (capacity);
        buffer.assign (1, 0.0f);
    }
}

void TableHandOff::publish (const std::vector<float>& table) noexcept
{
    auto& buffer = buffers[(size_t) writeIndex];
    buffer.assign (table.begin(), table.end());

    // Release the filled buffer; acquire the one handed back, which the reader has finished with.
    writeIndex = middle.exchange (writeIndex | newBit, std::memory_order_acq_rel) & indexMask;
}

std::vector<float> TableHandOff::read()
{
    if ((middle.load (std::memory_order_relaxed) & newBit) != 0)
        readIndex = middle.exchange (readIndex, std::memory_order_acq_rel) & indexMask;

    return buffers[(size_t) readIndex];
}
