# bash completion for zk4tabulo-cli
#
# A new command adds its name to `commands`, and to the branch of _zk4tabulo_cli_command that completes
# its arguments (or a branch of its own when they are not menu files).

_zk4tabulo_cli_command()
{
    local command=$1 cur=$2 prev=$3
    case $command in
        new)
            # menu files
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "-h --help" -- "$cur"))
            else
                _filedir cbr
            fi
            ;;
        verify | dump | build | diff)
            _zk4tabulo_cli_text "$command" "$cur" "$prev"
            ;;
        names)
            _zk4tabulo_cli_names "$cur" "$prev"
            ;;
        chart)
            case $prev in
                -o | --output)
                    _filedir '@(pdf|png)'
                    ;;
                --language)
                    COMPREPLY=($(compgen -W "English French FrenchCanadian Spanish Portuguese German Korean Russian Italian Katakana" -- "$cur"))
                    ;;
                --paper)
                    COMPREPLY=($(compgen -W "A4 Letter" -- "$cur"))
                    ;;
                --group)
                    COMPREPLY=($(compgen -W "1 2 3 4 5 6 7" -- "$cur"))
                    ;;
                *)
                    if [[ $cur == -* ]]; then
                        COMPREPLY=($(compgen -W "-o --output --language --paper --group --all --png -h --help" -- "$cur"))
                    else
                        _filedir cbr
                    fi
                    ;;
            esac
            ;;
    esac
}

# verify [--strict] [--json] [-j N] FILE..., dump FILE [--pictures DIR], build JSON -o CBR [--base CBR]
# [--no-rules], diff A B: menu files or their JSON
_zk4tabulo_cli_text()
{
    local command=$1 cur=$2 prev=$3
    case $prev in
        --pictures)
            _filedir -d
            return
            ;;
        -o | --output | --base)
            _filedir cbr
            return
            ;;
        -j | --jobs)
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        local options="-h --help"
        case $command in
            verify) options+=" --strict --json -j --jobs" ;;
            dump) options+=" --pictures" ;;
            build) options+=" -o --output --base --no-rules" ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == build || $command == diff ]]; then
        _filedir '@(cbr|json)'
    else
        _filedir cbr
    fi
}

# names export MENU -o CSV, names import CSV MENU -o OUT [--skip-refused] [--clear-empty]
_zk4tabulo_cli_names()
{
    local cur=$1 prev=$2 action=${words[2]}
    if ((cword == 2)); then
        COMPREPLY=($(compgen -W "export import" -- "$cur"))
        return
    fi
    case $prev in
        -o | --output)
            if [[ $action == export ]]; then _filedir csv; else _filedir cbr; fi
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        local options="-o --output -h --help"
        [[ $action == import ]] && options+=" --skip-refused --clear-empty"
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $action == import ]] && ((cword == 3)); then
        _filedir csv
    else
        _filedir cbr
    fi
}

_zk4tabulo_cli()
{
    local cur prev words cword
    _init_completion || return

    local commands="new verify dump build diff names chart"
    local options="-h --help --version"

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands $options" -- "$cur"))
        return
    fi
    _zk4tabulo_cli_command "${words[1]}" "$cur" "$prev"
} &&
    complete -F _zk4tabulo_cli zk4tabulo-cli
