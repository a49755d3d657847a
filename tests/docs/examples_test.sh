#!/usr/bin/env bash
# Every example in the README and the manual page, run as a user would paste it: the program's own
# command lines and those of the tools around it (rigctl, sigrok-cli, xvfb-run) are run for real, on
# the simulated chip where they name no hardware, each window ended after a few seconds by SIGTERM;
# the administration lines (sudo, apt, systemctl, cmake, ...) are checked by the shell's parser only.
#   examples_test.sh README.md BUILT_MAN_PAGE PROGRAM_DIR
set -uo pipefail
readme="$1"
manpage="$2"
program_dir="$(realpath "$3")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" PATH="$program_dir:$PATH" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
failures=0

# The examples, one paste per block, blocks separated by a line "----".
{
  awk '/^```sh$/ {inside=1; next} /^```/ {if (inside) print "----"; inside=0; next} inside {print}' "$readme"
  # The manual as a terminal shows it; what a reader copies keeps the page's indentation.
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manpage" 2>/dev/null | sed -n '/^EXAMPLES/,/^SEE ALSO/p' | awk '
    /^ +(lptsynth|sigrok-cli|xvfb-run|rigctl) / || going { print; going = /\\$/; if (!going) print "----" }'
} >"$work/examples"

run_block() {
  local block="$1" line command joined=""
  while IFS= read -r line; do
    # A line ending in a backslash goes on with the next, as the shell joins them when pasted.
    if [[ "$line" == *\\ ]]; then
      joined+="${line%\\}"
      continue
    fi
    command="$joined$line"
    joined=""
    local trimmed="${command#"${command%%[![:space:]]*}"}"
    [[ -z "$trimmed" || "$trimmed" == \#* ]] && continue
    case "$trimmed" in
      lptsynth*|rigctl*|sigrok-cli*|xvfb-run*|"for "*)
        if [[ "$trimmed" == *"&" ]]; then
          (cd "$work" && exec setsid bash -c "${trimmed%&}" >"$work/bg.out" 2>"$work/bg.err") &
          background+=($!)
          sleep 2
          continue
        fi
        local seconds=5
        [[ "$trimmed" == "for "* ]] && seconds=120
        (cd "$work" && timeout -s TERM "$seconds" bash -c "$trimmed" >"$work/out" 2>"$work/err")
        local status=$?
        # A window or a run without one goes on until it is ended: the timeout's SIGTERM ends it cleanly.
        if [[ $status -ne 0 && ! ($status -eq 124 && "$trimmed" == *lptsynth*) ]] ||
           grep -qiE "superfluous|unknown option|command not found|usage:" "$work/err"; then
          echo "FAIL (status $status): $trimmed"
          sed 's/^/    /' "$work/err" | head -5
          failures=$((failures + 1))
        else
          echo "ok: $trimmed"
        fi
        ;;
      *)
        if ! bash -n -c "$trimmed" 2>"$work/err"; then
          echo "FAIL (syntax): $trimmed"
          sed 's/^/    /' "$work/err"
          failures=$((failures + 1))
        else
          echo "parsed: $trimmed"
        fi
        ;;
    esac
  done <<<"$block"
  # What the block left running ends with it.
  for pid in "${background[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  background=()
}

background=()

block=""
while IFS= read -r line; do
  if [[ "$line" == "----" ]]; then
    run_block "$block"
    block=""
  else
    block+="$line"$'\n'
  fi
done <"$work/examples"

if [[ $failures -ne 0 ]]; then
  echo "$failures example(s) do not run as pasted"
  exit 1
fi
echo "every example runs as pasted"
