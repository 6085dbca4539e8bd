// weak-defs OBJECT...: the source file of every external weak definition in relocatable objects.
//
// Prints "symbol<TAB>file:line" for each defined weak or unique symbol whose place the debug
// information gives: a function by the line row at its address, a variable by its DWARF entry.
// A symbol without one (a vtable, a typeinfo name) is left out. Functions go by the line table,
// not by their entries: with minimal debug information an implicit constructor, destructor or
// assignment has no entry of its own, only rows. libdwfl lays an object's sections out at
// distinct addresses and applies its relocations, so each symbol of a section of its own meets
// its rows on one address space; the tables are read once and looked up by address.
#include <elfutils/libdwfl.h>
#include <dwarf.h>
#include <gelf.h>

#include <cstdio>
#include <string>
#include <unordered_map>

namespace {

struct Place {
  std::string file;
  int line;
};

// A unit's file names are relative to its compilation folder when the compiler was given them
// so (the compiler cache rewrites paths relative to the build folder): the full path, as nm -l
// prints it.
std::string fullPath(Dwarf_Die* cu, const char* file) {
  if (file[0] == '/') return file;
  Dwarf_Attribute attr;
  const char* dir = cu ? dwarf_formstring(dwarf_attr(cu, DW_AT_comp_dir, &attr)) : nullptr;
  return dir ? std::string(dir) + '/' + file : std::string(file);
}

// The variables of a unit with a fixed address, found by walking its entries once.
void collectVariables(Dwarf_Die* cu, Dwarf_Die* die, Dwarf_Addr bias,
                      std::unordered_map<Dwarf_Addr, Place>& out) {
  do {
    if (dwarf_tag(die) == DW_TAG_variable) {
      Dwarf_Attribute attr;
      Dwarf_Op* ops = nullptr;
      size_t count = 0;
      if (dwarf_attr(die, DW_AT_location, &attr) && dwarf_getlocation(&attr, &ops, &count) == 0 &&
          count == 1 && ops[0].atom == DW_OP_addr) {
        if (const char* file = dwarf_decl_file(die)) {
          int line = 0;
          dwarf_decl_line(die, &line);
          out.emplace(ops[0].number + bias, Place{fullPath(cu, file), line});
        }
      }
    }
    Dwarf_Die child;
    if (dwarf_haschildren(die) && dwarf_child(die, &child) == 0) collectVariables(cu, &child, bias, out);
  } while (dwarf_siblingof(die, die) == 0);
}

int report(const char* path) {
  static const Dwfl_Callbacks callbacks = {
      .find_elf = nullptr,
      .find_debuginfo = dwfl_standard_find_debuginfo,
      .section_address = dwfl_offline_section_address,
      .debuginfo_path = nullptr,
  };
  Dwfl* dwfl = dwfl_begin(&callbacks);
  Dwfl_Module* mod = dwfl ? dwfl_report_offline(dwfl, path, path, -1) : nullptr;
  if (!mod || dwfl_report_end(dwfl, nullptr, nullptr) != 0) {
    std::fprintf(stderr, "weak-defs: %s: %s\n", path, dwfl_errmsg(-1));
    dwfl_end(dwfl);
    return 1;
  }

  std::unordered_map<Dwarf_Addr, Place> variables;
  bool variablesRead = false;
  std::string out;
  const int symbols = dwfl_module_getsymtab(mod);
  for (int i = 1; i < symbols; ++i) {
    GElf_Sym sym;
    GElf_Addr addr;
    GElf_Word shndx;
    const char* name = dwfl_module_getsym_info(mod, i, &sym, &addr, &shndx, nullptr, nullptr);
    const int bind = GELF_ST_BIND(sym.st_info);
    if (!name || (bind != STB_WEAK && bind != STB_GNU_UNIQUE) || shndx == SHN_UNDEF) continue;
    std::string file;
    int line = 0;
    if (GELF_ST_TYPE(sym.st_info) == STT_OBJECT || bind == STB_GNU_UNIQUE) {
      if (!variablesRead) {
        variablesRead = true;
        Dwarf_Die* cu = nullptr;
        Dwarf_Addr bias = 0;
        while ((cu = dwfl_module_nextcu(mod, cu, &bias))) {
          Dwarf_Die child;
          if (dwarf_child(cu, &child) == 0) collectVariables(cu, &child, bias, variables);
        }
      }
      if (auto it = variables.find(addr); it != variables.end()) {
        file = it->second.file;
        line = it->second.line;
      }
    } else if (Dwfl_Line* row = dwfl_module_getsrc(mod, addr)) {
      if (const char* source = dwfl_lineinfo(row, nullptr, &line, nullptr, nullptr, nullptr))
        file = fullPath(dwfl_linecu(row), source);
    }
    if (file.empty()) continue;
    out += name;
    out += '\t';
    out += file;
    out += ':';
    out += std::to_string(line);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  dwfl_end(dwfl);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: weak-defs OBJECT...\n");
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) status |= report(argv[i]);
  return status;
}
