#!/usr/bin/env bash
# Every name of tests/design_names.txt is in src/: a "Class::name" is declared
# in that class's (or namespace's) body somewhere under src/ (a function, or a
# field declared on one line), or defined there as Class::name; a plain "name"
# is a free function or a global that src/ defines (a function with its body,
# a variable that is not only declared extern, or a static one inside a
# function), not merely mentioned. The test names the ones missing. It first
# checks itself on a tiny tree.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Every Class::name that the tree declares or defines, one a line.
names_in() {
  find "$1" -name '*.h' -o -name '*.cpp' | sort | xargs awk '
    FNR == 1 { depth = 0; top = 0; pending = "" }
    { line = $0; sub(/\/\/.*/, "", line) }
    # out-of-class definitions start at the left margin
    line ~ /^[A-Za-z_].*[A-Za-z_0-9][ *&]+[A-Za-z_][A-Za-z_0-9]*::~?[A-Za-z_][A-Za-z_0-9]*\(/ {
      s = line
      while (match(s, /[A-Za-z_][A-Za-z_0-9]*::~?[A-Za-z_][A-Za-z_0-9]*\(/)) {
        print substr(s, RSTART, RLENGTH - 1); s = substr(s, RSTART + RLENGTH)
      }
    }
    # a class, struct or namespace: its name waits for the brace of its body
    match(line, /^[ \t]*(class|struct|namespace)[ \t]+[A-Za-z_][A-Za-z_0-9]*/) && line !~ /;[ \t]*$/ {
      n = substr(line, RSTART, RLENGTH); sub(/^[ \t]*(class|struct|namespace)[ \t]+/, "", n); pending = n
    }
    {
      if (top > 0) {
        s = line
        while (match(s, /~?[A-Za-z_][A-Za-z_0-9]*[ \t]*\(/)) {
          t = substr(s, RSTART, RLENGTH - 1); sub(/[ \t]+$/, "", t)
          print names[top] "::" t; s = substr(s, RSTART + RLENGTH)
        }
        # a field on one line of the body itself: the name before its
        # initializer or array bounds
        if (depth == at[top] && line !~ /[()]/ && line ~ /[A-Za-z_0-9\]}][ \t]*;[ \t]*$/) {
          s = line; sub(/[ \t]*(=|\{).*$/, "", s); sub(/;.*$/, "", s); gsub(/\[[^]]*\]/, "", s)
          if (match(s, /[ \t*&][A-Za-z_][A-Za-z_0-9]*[ \t]*$/)) {
            t = substr(s, RSTART + 1); sub(/[ \t]+$/, "", t); print names[top] "::" t
          }
        }
      }
      for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (c == "{") {
          depth++
          if (pending != "") { names[++top] = pending; at[top] = depth; pending = "" }
        } else if (c == "}") {
          if (top > 0 && at[top] == depth) top--
          depth--
        }
      }
    }
  ' | sort -u
}


# Every free function and global that the tree defines, one a line.
free_in() {
  find "$1" -name '*.h' -o -name '*.cpp' | sort | xargs awk '
    FNR == 1 { sp = 0; pending = ""; cand = "" }
    { line = $0; sub(/\/\/.*/, "", line) }
    line ~ /^[ \t]*#/ { next }
    {
      nsOnly = 1
      for (k = 1; k <= sp; k++) if (kind[k] != "n") nsOnly = 0
      inBody = sp > 0 && kind[sp] == "b"
      # a namespace (also unnamed) or extern "C" block, a class: their brace comes
      if (line ~ /^[ \t]*(inline[ \t]+)?namespace([ \t]+[A-Za-z_][A-Za-z_0-9:]*)?[ \t]*(\{|$)/ || line ~ /^[ \t]*extern[ \t]+"C"[ \t]*\{/) pending = "n"
      else if (line ~ /^[ \t]*(template[ \t]*<.*>[ \t]*)?(class|struct|union|enum)([ \t]+class)?[ \t]+[A-Za-z_]/ && line !~ /;[ \t]*$/) pending = "c"
      s = line
      if (nsOnly && s !~ /^[ \t]*(extern|using|typedef|template|friend|return|static_assert|class|struct|union|enum|namespace)([^A-Za-z_0-9]|$)/) {
        # a function head: the first name before "(", not Class::name
        if (cand == "" && match(s, /[A-Za-z_][A-Za-z_0-9]*[ \t]*\(/)) {
          t = substr(s, RSTART, RLENGTH); sub(/[ \t]*\($/, "", t)
          pre = substr(s, 1, RSTART - 1)
          if (pre !~ /::[ \t]*$/ && pre ~ /[A-Za-z_0-9>*&][ \t*&]+$/ && pre !~ /[=(]/) cand = t
        }
      }
      if ((nsOnly && s !~ /^[ \t]*(extern|using|typedef|template|friend|return|static_assert|class|struct|union|enum|namespace|#)([^A-Za-z_0-9]|$)/ && s !~ /^[ \t]*[})]/) ||
          (inBody && s ~ /^[ \t]*static[ \t]/ && s !~ /static_assert/)) {
        if (match(s, /[A-Za-z_][A-Za-z_0-9]*[ \t]*(=|\{|\[|;)/)) {
          head = substr(s, 1, RSTART - 1)
          t = substr(s, RSTART, RLENGTH); sub(/[ \t]*(=|\{|\[|;)$/, "", t)
          if (head !~ /[(]/ && head ~ /[A-Za-z_0-9>*&][ \t*&]+$/ && head !~ /::[ \t]*$/ && t !~ /^(const|return|else|do|default|public|private|protected)$/) print t
        }
      }
      for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (c == "{") {
          if (cand != "" && nsOnly && sp == depthAtCand) print cand
          cand = ""
          kind[++sp] = (pending != "" ? pending : "b"); pending = ""
        } else if (c == "}") {
          if (sp > 0) sp--
        } else if (c == ";") {
          cand = ""; if (pending == "c") pending = ""
        }
      }
      depthAtCand = sp
    }
  ' | sort -u
}

# The names of list (comments after '#') that the tree lacks, one a line.
missing_in() {
  local found free
  found="$(names_in "$2")"
  free="$(free_in "$2")"
  sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$1" | while IFS= read -r name; do
    case "$name" in
      *::*) grep -qxF "$name" <<< "$found" || echo "$name" ;;
      *) grep -qxF "$name" <<< "$free" || echo "$name" ;;
    esac
  done
}

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src"
cat > "$tmp/src/A.h" <<'CPP'
class B;
struct A {
    void Kept();
    struct Inner {
        int Nested(int x) { return x; }
    };
    // void Commented();
    static int Counted() { return 1; }
    int8_t table[3][4] = {};
    std::string text;
    Mix inner{1};
    void Body() {
        int hidden = 0;
    }
};
namespace Mix {
void Open();
}
CPP
printf 'int B::Defined(int) { return 0; }\nvoid Use() { B::Called(); }\n' > "$tmp/src/B.cpp"
cat > "$tmp/src/C.cpp" <<'CPP'
namespace {
int g_Kept = 0;
}
extern int g_OnlyDeclared;
static const char* const kTable[] = {"a"};
void DefinedFree(int a) {
    int localOnly = 1;
    static int g_StaticInside = 2;
    Mentioned(a);
}
void DeclaredOnly(int);
namespace N {
bool Inner(
    int x) {
    return x;
}
}
struct S {
    int member = 0;
    void Method() {}
};
CPP
printf 'A::Kept\nA::Counted\nA::table\nA::text\nA::inner\nInner::Nested\nMix::Open\nB::Defined  # a comment\nB::Called\nA::Commented\nA::hidden\nB::Missing\n' \
  > "$tmp/list"
printf 'g_Kept\nkTable\nDefinedFree\ng_StaticInside\nInner\nUse\ng_OnlyDeclared\nDeclaredOnly\nMentioned\nlocalOnly\nmember\nMethod\nDefined\n' >> "$tmp/list"
want="$(printf 'B::Called\nA::Commented\nA::hidden\nB::Missing\ng_OnlyDeclared\nDeclaredOnly\nMentioned\nlocalOnly\nmember\nMethod\nDefined')"
if [ "$(missing_in "$tmp/list" "$tmp/src")" != "$want" ]; then
  echo "the name reader is wrong: it misses"; missing_in "$tmp/list" "$tmp/src"; exit 1
fi

missing="$(missing_in "$here/tests/design_names.txt" "$here/src")"
if [ -n "$missing" ]; then
  echo "$missing" | sed 's/^/missing: /'
  echo "$(echo "$missing" | wc -l) names of tests/design_names.txt are not in src/"
  exit 1
fi
echo "every name of tests/design_names.txt is in src/"
