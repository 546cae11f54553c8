#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the quick start of README.md the way a newcomer does, in a copy of the source tree.
#
#   run_quickstart.sh --source SOURCE_DIR
#
# The quick start (the blocks tagged "quickstart") must hold exactly two commands. The first
# builds and converts the bundled example: it is run as written, in a fresh copy of the
# source tree (the files a clone holds: tracked and unignored ones, no build directory), and
# the end of what it prints must be the block tagged "quickstart-output". The second is the
# one that builds and runs the whole test suite, "bash .ci/run"; running it here would run
# this test again inside itself, so the test checks that it is that command and that the
# script exists (CI runs it).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=doc_lib.sh
source "$here/doc_lib.sh"

[[ ${1-} == --source && -d ${2-} ]] || {
  echo "usage: $0 --source SOURCE_DIR" >&2
  exit 2
}
source_dir=$(cd "$2" && pwd)
readme=$source_dir/README.md

doc_parse_markdown "$readme"
commands=() shown=() quickstart_blocks=0
for ((b = 0; b < ${#B_KIND[@]}; b++)); do
  case "${B_KIND[b]}/${B_TAG[b]}" in
    sh/quickstart)
      quickstart_blocks=$((quickstart_blocks + 1))
      while IFS= read -r line; do [[ -n $line ]] && commands+=("$line"); done <<<"${B_TEXT[b]}"
      ;;
    text/quickstart-output)
      mapfile -t shown <<<"${B_TEXT[b]%$'\n'}"
      ;;
  esac
done
((quickstart_blocks > 0)) || doc_fail "README.md has no quick start block"
((${#commands[@]} == 2)) || doc_fail "the quick start holds ${#commands[@]} commands, not 2"
((${#shown[@]} > 0)) || doc_fail "README.md shows no output of the quick start"
if ((DOC_FAILURES)); then exit 1; fi

[[ ${commands[1]} == "bash .ci/run" ]] || doc_fail "the second command is not \"bash .ci/run\""
[[ -f $source_dir/.ci/run ]] || doc_fail ".ci/run does not exist"

root=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/vorda-quickstart.XXXXXX")" && pwd -P)
trap 'rm -rf "$root"' EXIT
copy=$root/vorda
mkdir -p "$copy"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # What a clone holds: tracked files that still exist, and new files that are not ignored.
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
    xargs -0 -r cp -P --parents -t "$copy")
else
  (cd "$source_dir" && tar --exclude='./build*' --exclude=./.git -cf - .) | (cd "$copy" && tar -xf -)
fi
rm -f "$copy/examples/vorda.xy"

doc_note "running in a copy of the source tree: ${commands[0]}"
(cd "$copy" && LC_ALL=C bash -c "${commands[0]}") >"$root/stdout" 2>"$root/stderr"
status=$?
if ((status != 0)); then
  tail -n 40 "$root/stdout" "$root/stderr" >&2
  doc_fail "the first quick start command failed with status $status"
  exit 1
fi
sed 's/\r$//' "$root/stdout" | tail -n "${#shown[@]}" >"$root/have"
printf '%s\n' "${shown[@]}" >"$root/want"
if ! diff -u --label README.md --label actual "$root/want" "$root/have" >&2; then
  doc_fail "the quick start prints something else than README.md shows"
fi

if ((DOC_FAILURES)); then exit 1; fi
echo "the quick start works as README.md shows"
