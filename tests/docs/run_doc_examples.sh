#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every example of a document of vorda and fails when one no longer holds.
#
#   run_doc_examples.sh (--markdown FILE | --man FILE) --build BUILD_DIR --source SOURCE_DIR
#                       [--skip-section HEADING]
#
# --skip-section leaves out the transcripts under a heading whose part the build under test
# does not have (the Python module of a build without -DVORDA_PYTHON=ON), saying so.
#
# Every block of the document must be checked by one of the rules below; a block that none
# covers fails the test, so that no command in the documents goes unchecked.
#
#   transcript (console)     run, and each command's output compared (doc_lib.sh)
#   tag "ruler input"        record layout: the column rulers are checked, and the position
#   tag "ruler output"       records of the last input layout, each followed by a text line,
#                            must convert to exactly the grid records of the next output layout
#   code block               saved under the name in its first line for the transcripts after
#                            it in the same section; at least one must follow
#   tag "quickstart"         the quick start commands, and "quickstart-output" what the first
#                            one prints: run by run_quickstart.sh in a copy of the source tree
#   tag "bench"              benchmark commands: every option must be one that bench/run lists
#                            in its usage (the benchmark itself takes minutes and is no test)
#   tag "syntax"             commands too long-running for a test: shell syntax checked only
#   tag "source-tree"        a transcript run with "build" linked to the build tree under test
#   text without a tag       shown only; it must not hold a "$ " command line
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=doc_lib.sh
source "$here/doc_lib.sh"

format="" file="" build="" source="" skip_section=""
while (($#)); do
  case $1 in
    --markdown | --man) format=${1#--}; file=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --source) source=$2; shift 2 ;;
    --skip-section) skip_section=$2; shift 2 ;;
    *) echo "usage: $0 (--markdown FILE | --man FILE) --build DIR --source DIR" >&2; exit 2 ;;
  esac
done
[[ -n $format && -f $file && -d $build && -d $source ]] || {
  echo "run_doc_examples.sh: missing or wrong arguments" >&2
  exit 2
}

if [[ $format == markdown ]]; then doc_parse_markdown "$file"; else doc_parse_man "$file"; fi
doc_setup "$build" || exit 1
name=$(basename "$file")

# --- Record layouts with rulers ---------------------------------------------------------

ruler_inputs=()  # position records of the last input layout
ruler_inputs_where=""

# Checks the rulers of a layout block and puts its other lines, the records, into RECORDS.
# Fails unless the block holds a tens ruler and a units ruler as long as its longest record.
RECORDS=()
ruler_records() {
  local text=$1 where=$2 line units="" tens="" i longest=0 want
  local -a records=()
  RECORDS=()
  while IFS= read -r line; do
    if [[ $line =~ ^1234567890[0-9]*$ ]]; then
      units=$line
    elif [[ $line =~ ^\ {9}1[\ 0-9]*$ ]]; then
      tens=$line
    elif [[ -n $line ]]; then
      records+=("$line")
      ((${#line} > longest)) && longest=${#line}
    fi
  done <<<"${text%$'\n'}"
  if [[ -z $units || -z $tens ]]; then
    doc_fail "$where: a record layout needs a tens ruler and a units ruler"
    return 1
  fi
  for ((i = 1; i <= ${#units}; i++)); do
    [[ ${units:i-1:1} == $((i % 10)) ]] || {
      doc_fail "$where: units ruler wrong at column $i"
      return 1
    }
  done
  for ((i = 1; i <= ${#tens}; i++)); do
    want=" "
    ((i % 10 == 0)) && want=$((i / 10 % 10))
    [[ ${tens:i-1:1} == "$want" ]] || {
      doc_fail "$where: tens ruler wrong at column $i"
      return 1
    }
  done
  ((${#tens} <= ${#units})) || doc_fail "$where: tens ruler longer than the units ruler"
  ((longest <= ${#units})) || doc_fail "$where: a record is longer than the ruler"
  RECORDS=("${records[@]}")
}

check_ruler_output() {
  local text=$1 where=$2 job i record
  local -a wanted have
  ruler_records "$text" "$where" || return
  wanted=("${RECORDS[@]}")
  if ((${#ruler_inputs[@]} == 0)); then
    doc_fail "$where: an output layout without an input layout before it"
    return
  fi
  if ((${#wanted[@]} != ${#ruler_inputs[@]})); then
    doc_fail "$where: ${#wanted[@]} grid records for ${#ruler_inputs[@]} position records ($ruler_inputs_where)"
    return
  fi
  job=$(doc_fresh_job)
  for record in "${ruler_inputs[@]}"; do printf '%s\ntext line\n' "$record"; done >"$job/vorda.txt"
  if ! (cd "$job" && vorda >"$DOC_ROOT/ruler.out" 2>&1) || [[ -s $DOC_ROOT/ruler.out ]]; then
    doc_fail "$where: vorda did not convert the records of $ruler_inputs_where silently"
    cat "$DOC_ROOT/ruler.out" >&2
    return
  fi
  mapfile -t have <"$job/vorda.xy"
  for ((i = 0; i < ${#wanted[@]}; i++)); do
    if [[ ${#wanted[i]} -ne 72 ]]; then
      doc_fail "$where: grid record $((i + 1)) is not 72 characters long"
    elif [[ ${have[i]-} != "${wanted[i]}"$'\r' ]]; then
      doc_fail "$where: grid record $((i + 1)) differs from what vorda writes"
      printf 'document: [%s]\nvorda:    [%s]\n' "${wanted[i]}" "${have[i]-}" >&2
    fi
  done
  ((${#have[@]} == ${#wanted[@]})) || doc_fail "$where: vorda wrote ${#have[@]} records"
}

# --- Benchmark commands -----------------------------------------------------------------

check_bench() {
  local text=$1 where=$2 usage line word
  if ! usage=$(bash "$source/bench/run" --help 2>&1); then
    doc_fail "$where: bench/run --help failed"
    return
  fi
  while IFS= read -r line; do
    [[ -z $line ]] && continue
    if [[ $line != bench/run && $line != 'bench/run '* ]]; then
      doc_fail "$where: not a bench/run command: $line"
      continue
    fi
    for word in $line; do
      [[ $word == -* ]] || continue
      grep -Eq -- "(^|[[:space:]|])${word}([[:space:]|=]|$)" <<<"$usage" ||
        doc_fail "$where: bench/run has no option $word"
    done
  done <<<"${text%$'\n'}"
}

# --- The blocks in order ----------------------------------------------------------------

section=""
code_pending=0
code_where=""
for ((b = 0; b < ${#B_KIND[@]}; b++)); do
  kind=${B_KIND[b]} tag=${B_TAG[b]} text=${B_TEXT[b]}
  where="$name:${B_LINE[b]}"
  if [[ ${B_SECTION[b]} != "$section" ]]; then
    ((code_pending)) && doc_fail "$code_where: source file that no transcript uses"
    code_pending=0
    section=${B_SECTION[b]}
    rm -rf "$DOC_ROOT/files" && mkdir -p "$DOC_ROOT/files"
  fi
  if [[ -n $skip_section && $kind == console && ${B_SECTION[b]} == "## $skip_section" ]]; then
    doc_note "$where: transcript left out: the build has no $skip_section part"
    continue
  fi
  case "$kind/$tag" in
    console/ | console/source-tree)
      doc_note "$where: transcript"
      doc_run_transcript "$text" "$where" "$([[ $tag == source-tree ]] && echo 1 || echo 0)"
      code_pending=0
      ;;
    code/)
      first=${text%%$'\n'*}
      if [[ $first =~ ^(//|/\*|#|!)\ *([A-Za-z0-9_.+-]+\.[a-z][a-z0-9]*|CMakeLists\.txt)([^A-Za-z0-9_.]|$) ]]; then
        doc_note "$where: source file ${BASH_REMATCH[2]}"
        printf '%s' "$text" >"$DOC_ROOT/files/${BASH_REMATCH[2]}"
        code_pending=1
        code_where=$where
      else
        doc_fail "$where: a code block must name its file in a comment on its first line"
      fi
      ;;
    text/ruler\ input)
      doc_note "$where: input layout"
      ruler_records "$text" "$where"
      ruler_inputs=("${RECORDS[@]}")
      ruler_inputs_where=$where
      ;;
    text/ruler\ output)
      doc_note "$where: output layout"
      check_ruler_output "$text" "$where"
      ;;
    sh/quickstart | text/quickstart-output)
      doc_note "$where: quick start, run by run_quickstart.sh"
      ;;
    sh/bench)
      doc_note "$where: benchmark commands"
      check_bench "$text" "$where"
      ;;
    sh/syntax)
      doc_note "$where: shell syntax"
      bash -n <<<"$text" || doc_fail "$where: shell syntax error"
      ;;
    text/)
      [[ $text == '$ '* || $text == *$'\n$ '* ]] &&
        doc_fail "$where: a command in a block that is not a transcript (use \"console\")"
      ;;
    *)
      doc_fail "$where: a $kind block tagged \"$tag\" that no test checks"
      ;;
  esac
done
((code_pending)) && doc_fail "$code_where: source file that no transcript uses"

if ((DOC_FAILURES)); then
  echo "$DOC_FAILURES example(s) in $name no longer hold" >&2
  exit 1
fi
echo "every example in $name holds"
