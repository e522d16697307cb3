#!/usr/bin/env bash
# Checks commit messages against the habit in README.md ("Contributing"): a subject of at most 72
# characters, then, when there is a body, one blank line before it. Nothing runs it automatically.
#
#   scripts/check-commit-msg.sh FILE          a message file (usable as .git/hooks/commit-msg)
#   scripts/check-commit-msg.sh --range A..B  every commit in a range, e.g. main..HEAD
set -euo pipefail

check() { # $1: where the message comes from, stdin: the message
  local where=$1 subject blank status=0
  IFS= read -r subject || subject=""
  if [ -z "${subject// /}" ]; then
    echo "$where: the subject line is empty" >&2; return 1
  fi
  if [ ${#subject} -gt 72 ]; then
    echo "$where: the subject has ${#subject} characters (at most 72): $subject" >&2; status=1
  fi
  if IFS= read -r blank && [ -n "$blank" ]; then
    echo "$where: the line after the subject must be blank" >&2; status=1
  fi
  return $status
}

if [ "${1:-}" = "--range" ] && [ $# -eq 2 ]; then
  failed=0
  for commit in $(git rev-list "$2"); do
    git log -1 --format=%B "$commit" | check "$(git log -1 --format='%h %s' "$commit" | cut -c1-60)" || failed=1
  done
  exit $failed
elif [ $# -eq 1 ] && [ -f "$1" ]; then
  # A message file from git: comment lines are not part of the message.
  grep -v '^#' "$1" | check "$1"
else
  echo "usage: scripts/check-commit-msg.sh FILE | --range A..B" >&2; exit 2
fi
