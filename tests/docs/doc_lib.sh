# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the tests of the documents (sourced, not run): cuts README.md and the manual page
# into their example blocks, and runs a transcript the way a reader would type it.
#
# Blocks. In Markdown, a fenced block ("```info" ... "```"); in the manual page, an .EX/.EE
# display. A comment just before a block may tag it (Markdown "<!-- doctest: TAG -->", roff
# '.\" doctest: TAG'); the tag tells the tests how to check a block that is not a plain
# transcript. Each block gets a kind:
#   console  a transcript: lines starting with "$ " are commands, the lines after a command
#            are its output (standard output and error together, in order)
#   sh       commands to copy and paste, without prompts; only with a tag
#   code     a source file (cpp, c, cmake) whose first line is a comment naming the file
#   text     anything else shown verbatim (record layouts, printed output)
#
# Transcripts. All the commands of one transcript run in one shell, in order, in a fresh
# directory that the documents show as /home/surveyor/job7 (HOME is /home/surveyor). Before
# the first transcript the build tree under test is installed into $HOME/.local, whose bin
# directory leads PATH, so "vorda" is the installed program. In an output:
#   - a line "..." stands for any number of lines, none included;
#   - a carriage return before a line end is not shown (grid records end in CR LF);
#   - the real home directory is shown as /home/surveyor.
# A command may carry a here-document ("<<'EOF'" up to the line "EOF") or end in a backslash
# and go on in the next line. Source files of code blocks are copied into the directory of
# every later transcript of the same section.

# Blocks, parallel arrays indexed from 0.
B_KIND=()
B_INFO=()
B_TAG=()
B_SECTION=()
B_LINE=()
B_TEXT=()
DOC_FAILURES=0

doc_fail() {
  echo "FAIL: $*" >&2
  DOC_FAILURES=$((DOC_FAILURES + 1))
}

doc_note() { echo "-- $*"; }

doc_add_block() {  # kind info tag section line text
  B_KIND+=("$1")
  B_INFO+=("$2")
  B_TAG+=("$3")
  B_SECTION+=("$4")
  B_LINE+=("$5")
  B_TEXT+=("$6")
}

# Reads the fenced blocks of a Markdown file. A block may be indented (inside a list item):
# its lines lose the indentation of its opening fence.
doc_parse_markdown() {
  local file=$1 line lineno=0 inblock=0 tag="" tag_line=0 section="" info="" text="" start=0
  local kind indent=""
  while IFS= read -r line || [[ -n $line ]]; do
    lineno=$((lineno + 1))
    if ((inblock)); then
      if [[ $line =~ ^\ *\`\`\`$ ]]; then
        case $info in
          console) kind=console ;;
          sh | bash | shell) kind="sh" ;;
          cpp | c | cmake | fortran) kind=code ;;
          text | '') kind=text ;;
          *)
            doc_fail "$file:$start: code block of unknown kind \"$info\""
            kind=text
            ;;
        esac
        doc_add_block "$kind" "$info" "$tag" "$section" "$start" "$text"
        inblock=0
        tag=""
      else
        text+="${line#"$indent"}"$'\n'
      fi
      continue
    fi
    if [[ $line =~ ^\ *\<!--\ doctest:\ (.*)\ --\>$ ]]; then
      tag=${BASH_REMATCH[1]}
      tag_line=$lineno
    elif [[ $line =~ ^(\ *)\`\`\`(.*)$ ]]; then
      indent=${BASH_REMATCH[1]}
      info=${BASH_REMATCH[2]}
      inblock=1
      start=$lineno
      text=""
    elif [[ -n $tag && $line =~ [^[:space:]] ]]; then
      doc_fail "$file:$tag_line: doctest tag \"$tag\" is not followed by a code block"
      tag=""
    elif [[ $line =~ ^#+\  ]]; then
      section=$line
    fi
  done <"$file"
  ((inblock)) && doc_fail "$file:$start: code block not closed"
}

# The text of a roff line of an example display: the escapes a manual page uses in them.
# Prints nothing and fails on any other escape, and on a bare "-" or "'", which groff may
# render as a hyphen or a quotation mark that does not paste into a shell.
doc_unroff() {
  local s=$1 rest
  rest=${s//'\-'/}
  rest=${rest//'\e'/}
  [[ $rest == *[-\']* ]] && return 1
  s=${s//'\&'/}
  s=${s//'\-'/-}
  s=${s//"\\(aq"/"'"}
  s=${s//'\(dq'/'"'}
  s=${s//'\(ga'/'`'}
  s=${s//'\(ti'/'~'}
  s=${s//'\(ha'/'^'}
  rest=${s//'\e'/}
  [[ $rest == *\\* ]] && return 1
  printf '%s' "${s//'\e'/\\}"
}

# Reads the .EX/.EE displays of a manual page.
doc_parse_man() {
  local file=$1 line lineno=0 inblock=0 tag="" section="" text="" start=0 plain kind
  while IFS= read -r line || [[ -n $line ]]; do
    lineno=$((lineno + 1))
    if ((inblock)); then
      if [[ $line == .EE ]]; then
        if [[ -n $tag ]]; then
          kind=text
        elif [[ $text == '$ '* || $text == *$'\n$ '* ]]; then
          kind=console
        else
          doc_fail "$file:$start: display without commands and without a doctest tag"
          kind=text
        fi
        doc_add_block "$kind" ex "$tag" "$section" "$start" "$text"
        inblock=0
        tag=""
      elif [[ $line == .* || $line == "'"* ]]; then
        doc_fail "$file:$lineno: request inside an example display: $line"
      elif ! plain=$(doc_unroff "$line"); then
        doc_fail "$file:$lineno: write \\- and \\(aq; no other escape but \\e \\& \\(dq \\(ga \\(ti \\(ha: $line"
      else
        text+="$plain"$'\n'
      fi
      continue
    fi
    if [[ $line =~ ^\.\\\"\ doctest:\ (.*)$ ]]; then
      tag=${BASH_REMATCH[1]}
    elif [[ $line == .EX ]]; then
      inblock=1
      start=$lineno
      text=""
    elif [[ $line =~ ^\.SH\ \"?([^\"]*)\"?$ ]]; then
      section=${BASH_REMATCH[1]}
    fi
  done <"$file"
  ((inblock)) && doc_fail "$file:$start: display not closed"
}

# --- Transcripts --------------------------------------------------------------------------

DOC_ROOT=""  # temporary root; HOME lies under it
DOC_BUILD=""
DOC_SHOWN_HOME=/home/surveyor

# Makes the temporary home and installs the build tree under test into $HOME/.local.
doc_setup() {
  DOC_BUILD=$1
  DOC_ROOT=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/vorda-docs.XXXXXX")" && pwd -P)
  trap 'rm -rf "$DOC_ROOT"' EXIT
  mkdir -p "$DOC_ROOT/home" "$DOC_ROOT/files" "$DOC_ROOT/out"
  export HOME=$DOC_ROOT/home
  export PATH=$HOME/.local/bin:$PATH
  export LC_ALL=C LANG=C
  unset PKG_CONFIG_PATH CMAKE_PREFIX_PATH MANPATH
  if ! cmake --install "$DOC_BUILD" --prefix "$HOME/.local" >"$DOC_ROOT/install.log" 2>&1; then
    cat "$DOC_ROOT/install.log" >&2
    doc_fail "cmake --install of $DOC_BUILD failed"
    return 1
  fi
}

# A fresh job directory with the section's source files; prints its path.
doc_fresh_job() {
  local job=$HOME/job7
  rm -rf "$job"
  mkdir -p "$job"
  cp -R "$DOC_ROOT/files/." "$job/"
  printf '%s' "$job"
}

# Whether the lines of file $2 match the expected lines of file $1 ("..." matches any run).
doc_match() {
  local -a want have
  mapfile -t want <"$1"
  mapfile -t have <"$2"
  _doc_match_from 0 0
}

_doc_match_from() {
  local i=$1 j=$2 k
  while ((i < ${#want[@]})); do
    if [[ ${want[i]} == ... ]]; then
      for ((k = j; k <= ${#have[@]}; k++)); do
        _doc_match_from $((i + 1)) "$k" && return 0
      done
      return 1
    fi
    ((j < ${#have[@]})) || return 1
    [[ ${want[i]} == "${have[j]}" ]] || return 1
    i=$((i + 1))
    j=$((j + 1))
  done
  ((j == ${#have[@]}))
}

# Runs a transcript. $1: its text; $2: where it stands (for messages); $3: 1 to give the job
# directory a "build" link to the build tree under test, as if it were the source tree.
doc_run_transcript() {
  local text=$1 where=$2 source_tree=${3:-0}
  local -a commands=() outputs=()
  local line heredoc="" continued=0 n=-1
  while IFS= read -r line; do
    if [[ -n $heredoc ]]; then
      commands[n]+=$'\n'"$line"
      [[ $line == "$heredoc" ]] && heredoc=""
      continue
    fi
    if ((continued)); then
      commands[n]+=$'\n'"$line"
    elif [[ $line == '$ '* ]]; then
      n=$((n + 1))
      commands[n]=${line#'$ '}
      outputs[n]=""
    elif ((n < 0)); then
      doc_fail "$where: output before the first command: $line"
      return
    else
      outputs[n]+="$line"$'\n'
      continue
    fi
    continued=0
    if [[ $line =~ \<\<-?[\'\"]?([A-Za-z_]+)[\'\"]?$ ]]; then
      heredoc=${BASH_REMATCH[1]}
    elif [[ $line == *\\ ]]; then
      continued=1
    fi
  done <<<"${text%$'\n'}"
  [[ -n $heredoc ]] && doc_fail "$where: here-document not closed"
  ((n >= 0)) || {
    doc_fail "$where: transcript without a command"
    return
  }

  local job script=$DOC_ROOT/transcript.sh out=$DOC_ROOT/out i
  job=$(doc_fresh_job)
  ((source_tree)) && ln -s "$DOC_BUILD" "$job/build"
  rm -f "$out"/*
  {
    printf 'cd %q || exit 99\n' "$job"
    for ((i = 0; i <= n; i++)); do
      printf '{ %s\n} >%q 2>&1 </dev/null\n' "${commands[i]}" "$out/$i"
    done
  } >"$script"
  (cd "$job" && bash --noprofile --norc "$script" </dev/null >/dev/null 2>&1)

  for ((i = 0; i <= n; i++)); do
    printf '%s' "${outputs[i]}" >"$out/want"
    if [[ -f $out/$i ]]; then
      # Grid records end in CR LF; a terminal shows no CR. The home is shown as in the text.
      sed -e 's/\r$//' -e "s|$HOME|$DOC_SHOWN_HOME|g" "$out/$i" >"$out/have"
    else
      echo "(the command did not run)" >"$out/have"
    fi
    if ! doc_match "$out/want" "$out/have"; then
      doc_fail "$where: the output of \"${commands[i]%%$'\n'*}\" differs from the document"
      diff -u --label document --label actual "$out/want" "$out/have" >&2
    fi
  done
}
