// A shared library loaded when it is first needed instead of when the program starts: the encoders of
// the PDF and animation formats, whose libraries (cairo with some twenty more) would otherwise be
// loaded and relocated by every run of tendril-render, whatever it writes.
#pragma once

#include <string>

class CLoadedLibrary {
  public:
    // Loads the library of that file name (a soname, found as the dynamic linker finds it).
    explicit CLoadedLibrary(const char* soname);
    ~CLoadedLibrary();
    CLoadedLibrary(const CLoadedLibrary&) = delete;
    CLoadedLibrary& operator=(const CLoadedLibrary&) = delete;

    bool Loaded() const { return m_handle != nullptr; }

    // Sets `function` to the library's function of that name (or of a library it depends on); false,
    // with the reason kept, when there is none.
    template <class Function>
    bool Find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

    // Why the library or a function could not be loaded; empty when all went well.
    const std::string& Problem() const { return m_problem; }

  private:
    void* Symbol(const char* name);

    void* m_handle = nullptr;
    std::string m_soname;
    std::string m_problem;
};

// A table of a library's functions, one member for each, of the types its own header declares:
//     #define LIST(F) F(function_a) F(function_b)
//     struct Functions { static constexpr const char* kLibrary = "libname.so.N";
//                        TENDRIL_LIBRARY_FUNCTIONS(LIST) };
// Each member takes its function's own name, which no parentheses may enclose in a declaration.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define TENDRIL_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
#define TENDRIL_FIND_FUNCTION(name) all = library.Find(name, #name) && all;
#define TENDRIL_LIBRARY_FUNCTIONS(LIST)    \
    LIST(TENDRIL_LIBRARY_FUNCTION)         \
    bool FindIn(CLoadedLibrary& library) { \
        bool all = true;                   \
        LIST(TENDRIL_FIND_FUNCTION)        \
        return all;                        \
    }

// The table, loaded once for the process; null, with the reason in `problem`, when the library or
// one of its functions is missing.
template <class Functions>
const Functions* LoadFunctions(std::string& problem) {
    struct Loaded {
        CLoadedLibrary library{Functions::kLibrary};
        Functions functions;
        bool complete = functions.FindIn(library) && library.Loaded();
    };
    // Kept to the end of the process and never closed: closing a library at exit gains nothing, and
    // the caches it keeps would then be unreachable, as leaks are.
    static Loaded* const loaded = new Loaded;
    if (!loaded->complete) {
        problem = loaded->library.Problem();
        return nullptr;
    }
    return &loaded->functions;
}
