# shellcheck shell=sh
# Sourced by every test script that reads the registry of its Wine prefix: reading keys and values,
# and telling that a key or value is not there. `wine reg query` fails for a missing key or value,
# but also for other reasons (a Wine program that did not start, a busy wineserver), so a failed
# query never counts as "absent" here: absence is read off a listing that succeeded, that of the
# key's parent (or the nearest ancestor that exists), which would name the key if it were there.
# When the registry cannot tell, the check fails.
# The sourcing script runs with WINEPREFIX set and defines fail MESSAGE.

# reg_query ARGUMENT...: wine reg query, asked a second time when it fails before that counts: it
# is a Wine program of its own, and such a read once failed in CI with nothing to say why. No
# descriptor of the caller beyond the standard ones is passed on (9 holds a test's pipe open): a
# wineserver that the query starts would keep it.
reg_query() {
  wine reg query "$@" </dev/null 9>&- || (sleep 1 && wine reg query "$@" </dev/null 9>&-)
}

# reg_full_name KEY: KEY with its hive's short name spelt out, as wine reg prints it.
reg_full_name() {
  case $1 in
    HKLM | HKLM\\* | hklm | hklm\\*) printf 'HKEY_LOCAL_MACHINE%s' "${1#????}" ;;
    HKCU | HKCU\\* | hkcu | hkcu\\*) printf 'HKEY_CURRENT_USER%s' "${1#????}" ;;
    HKCR | HKCR\\* | hkcr | hkcr\\*) printf 'HKEY_CLASSES_ROOT%s' "${1#????}" ;;
    HKU | HKU\\* | hku | hku\\*) printf 'HKEY_USERS%s' "${1#???}" ;;
    *) printf '%s' "$1" ;;
  esac
}

# reg_listing KEY: what wine reg query prints of KEY (its values and subkeys), nothing when KEY is
# not there. A missing key is the usual reason for a failed query, so it is asked once, and again
# only when KEY's parent lists it. Fails with the reason on the standard error stream when KEY
# cannot be read though it exists, or when no listing can tell.
reg_listing() {
  if listing=$(wine reg query "$1" </dev/null 2>&1 9>&-); then
    printf '%s\n' "$listing" | tr -d '\r'
    return 0
  fi
  state=$(reg_key_state "$1") || return 1
  [ "$state" = absent ] && return 0
  if listing=$(reg_query "$1" 2>&1); then
    printf '%s\n' "$listing" | tr -d '\r'
    return 0
  fi
  printf 'the key %s exists, but it cannot be read: %s\n' "$1" "$listing" >&2
  return 1
}

# reg_subkeys KEY: the names of KEY's subkeys, one a line; nothing when KEY is not there. Fails
# as reg_listing does.
reg_subkeys() {
  listing=$(reg_listing "$1") || return 1
  # A subkey is listed as its full name: KEY's full name, a backslash and its own name.
  printf '%s\n' "$listing" | prefix="$(reg_full_name "$1")\\" awk '
    BEGIN { prefix = tolower(ENVIRON["prefix"]) }
    tolower(substr($0, 1, length(prefix))) == prefix && index(substr($0, length(prefix) + 1), "\\") == 0 {
      print substr($0, length(prefix) + 1)
    }'
}

# reg_key_state KEY: "present" or "absent", as the listing of KEY's parent shows it. Fails with the
# reason on the standard error stream when no listing can tell.
reg_key_state() {
  parent=${1%\\*}
  if [ "$parent" = "$1" ]; then
    printf 'the registry cannot be read: %s cannot be listed\n' "$1" >&2
    return 1
  fi
  subkeys=$(reg_subkeys "$parent") || return 1
  if printf '%s\n' "$subkeys" | grep -F -x -i -q -e "${1##*\\}"; then echo present; else echo absent; fi
}

# reg_value_names KEY: the names of KEY's values, one a line; nothing when KEY is not there.
# Fails as reg_listing does.
reg_value_names() {
  listing=$(reg_listing "$1") || return 1
  # "    NAME    REG_TYPE    DATA"; a name may hold blanks.
  printf '%s\n' "$listing" | sed -n 's/^    \(.*\)    REG_[A-Z_]*\(    .*\)*$/\1/p'
}

# reg_value KEY NAME: the data of a value (nothing when it is missing or cannot be read; for the
# checks that expect a value, which an empty text fails).
reg_value() {
  pattern=$(printf '%s' "$2" | sed 's/[][\\.*^$/]/\\&/g')
  reg_query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$pattern *REG_[A-Z_]* *//p"
}

# expect_no_key KEY [MESSAGE]: KEY is not there; fails with MESSAGE (and what KEY holds) when it
# is, and when the registry cannot tell.
expect_no_key() {
  state=$(reg_key_state "$1") || fail "whether the key $1 is there cannot be told"
  [ "$state" = absent ] || fail "${2:-the key $1 exists}: $(reg_query "$1" /s 2>&1 | tr -d '\r' | head -n 20)"
}

# expect_key KEY [MESSAGE]: KEY is there.
expect_key() {
  state=$(reg_key_state "$1") || fail "whether the key $1 is there cannot be told"
  [ "$state" = present ] || fail "${2:-the key $1 is not there}"
}

# expect_no_subkeys KEY [MESSAGE]: KEY has no subkey (or is not there itself).
expect_no_subkeys() {
  subkeys=$(reg_subkeys "$1") || fail "the subkeys of $1 cannot be told"
  [ -z "$subkeys" ] || fail "${2:-the key $1 has subkeys}: $(printf '%s\n' "$subkeys" | tr '\n' ' ')"
}

# expect_no_value KEY NAME [MESSAGE]: KEY has no value NAME (or is not there itself).
expect_no_value() {
  names=$(reg_value_names "$1") || fail "the values of $1 cannot be told"
  if printf '%s\n' "$names" | grep -F -x -i -q -e "$2"; then
    fail "${3:-$1 has the value \"$2\"}: $(reg_value "$1" "$2")"
  fi
}

# expect_no_value_like KEY TEXT [MESSAGE]: no value name of KEY contains TEXT (ignoring case).
expect_no_value_like() {
  names=$(reg_value_names "$1") || fail "the values of $1 cannot be told"
  matching=$(printf '%s\n' "$names" | grep -F -i -e "$2") || return 0
  fail "${3:-$1 has values with \"$2\"}: $(printf '%s\n' "$matching" | tr '\n' ' ')"
}
