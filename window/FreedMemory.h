#pragma once

// Hands memory that the program has freed back to the system. The rows and records of a large
// page are hundreds of thousands of small blocks; freed while the next page's ones are in use,
// they leave holes that the allocator keeps for itself, so every visit would leave the program
// larger. Where the allocator cannot be asked, this does nothing.
void returnFreedMemory();
