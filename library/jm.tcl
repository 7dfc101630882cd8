# The library script of the toolkit, sourced at start-up.

namespace eval ::jm {}
