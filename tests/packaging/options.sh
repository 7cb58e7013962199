# Source this: options_in prints the command line options (-x, --long-name) named in its input,
# once each, sorted; help_of prints the help of veltrix and of each of its commands.

options_in() {
    grep -oP -- '(?<![\w-])(--[a-z][a-z-]*[a-z]|-[a-zA-Z](?![\w-]))' | LC_ALL=C sort -u
}

veltrix_commands() {
    "$1" --help | awk '/^Subcommands:/ { listing = 1; next } /^$/ { listing = 0 } listing { print $1 }'
}

help_of() {
    "$1" --help
    local command
    for command in $(veltrix_commands "$1"); do
        "$1" "$command" --help
    done
}
