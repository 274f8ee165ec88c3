// Tests of the word-search dialog.
