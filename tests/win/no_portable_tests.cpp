// Stands in for an area whose every test file tests the Linux backend: the Windows build of that area's test program
// then holds no test.
