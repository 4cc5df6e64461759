#!/bin/sh
# expect.sh CODE out|err FRAGMENT COMMAND [ARG...]: passes when COMMAND exits with CODE and FRAGMENT is
# in the named stream while the other stream stays empty (help on standard output, errors on standard
# error, never both).
code=$1 stream=$2 fragment=$3
shift 3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
"$@" >"$dir/out" 2>"$dir/err"
rc=$?
other=err
[ "$stream" = err ] && other=out
fail=0
if [ "$rc" -ne "$code" ]; then echo "exit status $rc, expected $code"; fail=1; fi
if ! grep -qF -- "$fragment" "$dir/$stream"; then echo "no \"$fragment\" on standard $stream"; fail=1; fi
if [ -s "$dir/$other" ]; then echo "standard $other is not empty"; fail=1; fi
if [ $fail -ne 0 ]; then
  echo "--- standard output:"; cat "$dir/out"
  echo "--- standard error:"; cat "$dir/err"
fi
exit $fail
