#include <cstdio>
int main() { std::puts("vimmo"); return 0; }
