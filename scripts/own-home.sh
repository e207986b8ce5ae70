# Sourced: gives the calling script, and everything it starts, a home and XDG folders of its
# own under /tmp, so that nothing reads or writes the user's home and nothing depends on what
# an earlier run or another program left there. The caller removes "$own_home" when it ends.
own_home=$(mktemp -d /tmp/timer-home-XXXXXX)
export HOME=$own_home
export XDG_CONFIG_HOME=$own_home/.config XDG_CACHE_HOME=$own_home/.cache
export XDG_DATA_HOME=$own_home/.local/share XDG_STATE_HOME=$own_home/.local/state
export XDG_RUNTIME_DIR=$own_home/.runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The user's session bus is the user's: a desktop that needs one starts its own.
unset DBUS_SESSION_BUS_ADDRESS
