#include <cstdio>

int main() {
    std::puts("Quillamy");
    return 0;
}
