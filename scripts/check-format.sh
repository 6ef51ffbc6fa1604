#!/usr/bin/env bash
# Fails, naming the lines, when a C++ file of the tree (tracked or new, not ignored) is not formatted as
# .clang-format says. Mend with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "check-format: the files above are not formatted; run clang-format -i on them" >&2
    exit 1
fi
