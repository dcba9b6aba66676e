#!/usr/bin/env bash
# Spelling check of the game's texts in one language.
#
#   tools/spellcheck/spellcheck.sh [--no-allow-list] LANGUAGE [FILE...]
#
# LANGUAGE is a column key of the tables (EN_US, FR, DE, ES, PT_BR). The text to check is read
# from the files, or from standard input: plain text, tags and markers already removed (the
# content test in tests/content/SpellingTest.cpp extracts it from the tables and runs this).
# Prints every word that the language's hunspell dictionary does not know and that
# tools/spellcheck/allow-LANGUAGE.txt does not list, one per line, sorted; single letters are
# skipped. With --no-allow-list the list is not used (to find entries that are no longer needed).
#
# Exit status: 0 every word is known; 1 unknown words were printed; 2 bad arguments;
# 3 hunspell or the dictionary is missing (the message names the package to install).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
use_allow_list=1
if [ "${1:-}" = "--no-allow-list" ]; then
  use_allow_list=0
  shift
fi
if [ $# -lt 1 ]; then
  echo "usage: $0 [--no-allow-list] EN_US|FR|DE|ES|PT_BR [FILE...]" >&2
  exit 2
fi
language="$1"
shift

case "$language" in
  EN_US) dictionary=en_US; package=hunspell-en-us ;;
  FR)    dictionary=fr_FR; package=hunspell-fr ;;
  DE)    dictionary=de_DE; package=hunspell-de-de ;;
  ES)    dictionary=es_ES; package=hunspell-es ;;
  PT_BR) dictionary=pt_BR; package=hunspell-pt-br ;;
  *)
    echo "spellcheck: no dictionary for the language \"$language\" (EN_US, FR, DE, ES or PT_BR)" >&2
    exit 2
    ;;
esac

if ! command -v hunspell >/dev/null 2>&1; then
  echo "spellcheck: hunspell is not installed: scripts/deps installs the package hunspell" >&2
  exit 3
fi
# hunspell -D lists the dictionaries it finds (and answers 1 for the empty input).
available="$(hunspell -D </dev/null 2>&1 || true)"
if ! grep -q "/${dictionary}\$" <<<"$available"; then
  echo "spellcheck: the hunspell dictionary ${dictionary} is missing: scripts/deps installs the package ${package}" >&2
  exit 3
fi

# Every tool below reads and writes UTF-8, whatever the caller's locale.
export LC_ALL=C.UTF-8

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The allow-list becomes a personal dictionary: a word listed in lower case is also accepted
# with a capital first letter, as hunspell does for its own words.
: >"$tmp/allow.dic"
allow_list="$here/allow-${language}.txt"
if [ "$use_allow_list" -eq 1 ] && [ -f "$allow_list" ]; then
  sed -e 's/#.*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$allow_list" >"$tmp/allow.dic"
fi

cat -- "$@" >"$tmp/text.txt"

# hunspell -l lists the words it does not know.
if ! hunspell -i UTF-8 -d "$dictionary" -p "$tmp/allow.dic" -l "$tmp/text.txt" >"$tmp/raw.txt" 2>"$tmp/error.txt"; then
  echo "spellcheck: hunspell -d ${dictionary} failed: $(cat "$tmp/error.txt")" >&2
  exit 3
fi
# Some dictionaries count a final full stop as part of a word (for abbreviations); it is
# dropped so that each word is listed once. Single letters ("K" of "K-pop") are no words.
sed -e 's/\.$//' "$tmp/raw.txt" | { grep -v -x -e '.' -e '' || true; } | sort -u >"$tmp/unknown.txt"

if [ -s "$tmp/unknown.txt" ]; then
  cat "$tmp/unknown.txt"
  exit 1
fi
exit 0
