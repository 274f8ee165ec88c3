-- source: data module, after connecting by itself (Database1AfterConnect)
BEGIN QUORM.SET_NLS_PARAMETERS; END;
