#pragma once

// The parameters' IDs, as hosts, saved states and the editor's slider attachments know
// them: a two-letter abbreviation and the channel, "L" for channel 0 and "R" for channel 1.
namespace ParameterIDs
{
    inline constexpr auto depthL = "dpL";
    inline constexpr auto peakTimeL = "ptL";
    inline constexpr auto speedL = "spL";
    inline constexpr auto firstFunctionL = "ffL";
    inline constexpr auto secondFunctionL = "sfL";
    inline constexpr auto depthR = "dpR";
    inline constexpr auto peakTimeR = "ptR";
    inline constexpr auto speedR = "spR";
    inline constexpr auto firstFunctionR = "ffR";
    inline constexpr auto secondFunctionR = "sfR";
    inline constexpr auto monoStereo = "ms";
}
