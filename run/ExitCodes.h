#pragma once

// What quilmar-run's exit status means; --help and the README list them.
namespace ExitCode {
inline constexpr int Ok = 0;         // every step ok, or passed
inline constexpr int StepFailed = 1; // a step fails or changed (fragile too, with --strict)
inline constexpr int PageFailed = 3; // a page could not be loaded, or stopped answering
inline constexpr int Usage = 4;      // the command line, or a script or values file, is unusable
inline constexpr int TimedOut = 124; // the whole run took longer than --timeout
// A run ended by a signal: this plus the signal's number, 130 for Ctrl+C, 143 for a termination
// request, as shells report a program killed by it.
inline constexpr int BySignal = 128;
} // namespace ExitCode
