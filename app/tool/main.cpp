#include <cstdio>

int main() {
    std::puts("quillamy-tool");
    return 0;
}
