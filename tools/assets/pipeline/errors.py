"""The one error that the build reports to whoever wrote a source file."""


class SourceError(Exception):
    def __init__(self, path, line, message):
        super().__init__(path, line, message)

    def __str__(self):
        return "{}:{}: error: {}".format(*self.args)
