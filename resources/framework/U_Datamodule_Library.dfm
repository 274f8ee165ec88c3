object DataModule_Library: TDataModule_Library
  OnCreate = DataModuleCreate
  object Database1: TDatabase
    DatabaseName = 'Data_Base'
    DriverName = 'ORACLE'
    LoginPrompt = False
    Params.Strings = (
      'NET PROTOCOL=TNS'
      'OPEN MODE=READ/WRITE'
      'SCHEMA CACHE SIZE=8'
      'LANGDRIVER=BLLT1PT0'
      'SQLQRYMODE=SERVER'
      'SQLPASSTHRU MODE=SHARED AUTOCOMMIT'
      'SCHEMA CACHE TIME=-1'
      'MAX ROWS=-1'
      'BATCH COUNT=200'
      'ENABLE SCHEMA CACHE=FALSE'
      'SCHEMA CACHE DIR='
      'ENABLE BCD=FALSE'
      'ENABLE INTEGERS=FALSE'
      'LIST SYNONYMS=NONE'
      'ROWSET SIZE=20'
      'BLOBS TO CACHE=6144'
      'BLOB SIZE=8192'
      'DEFAULT COMPANY=1')
    SessionName = 'Default'
    AfterConnect = Database1AfterConnect
  end
  object siLangDispatcher_Main: TsiLangDispatcher
    LangNames.Strings = (
      'Portuguese'
      'Spanish'
      'English')
    ActiveLanguage = 1
  end
  object cxLocalizer: TcxLocalizer
  end
end
