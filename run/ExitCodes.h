#pragma once

// What quilmar-run's exit status means; --help and the README list them.
namespace ExitCode {
inline constexpr int Ok = 0;            // every step ok, or passed
inline constexpr int StepFailed = 1;    // a step fails or changed (fragile too, with --strict)
inline constexpr int PageFailed = 3;    // a page could not be loaded, or stopped answering
inline constexpr int Usage = 4;         // the command line, or a script or values file, is unusable
inline constexpr int TimedOut = 124;    // the whole run took longer than --timeout
inline constexpr int Interrupted = 130; // Ctrl+C (128 + SIGINT); a termination request: 143
} // namespace ExitCode
