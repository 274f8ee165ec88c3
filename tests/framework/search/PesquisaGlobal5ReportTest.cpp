// Tests of the multi-selection search dialog.
