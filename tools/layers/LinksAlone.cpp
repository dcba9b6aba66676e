// The program each layer links into on its own, with only the layers below it (see
// CMakeLists.txt): it runs nothing; that it links is the check.
int main() {
    return 0;
}
